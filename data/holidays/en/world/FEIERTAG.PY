# Paraguay (PY): generated from date-holidays 3.39.2, data CC BY-SA 4.0
# Heroes' Day: single dates, no rule gives these days
# Chaco Armistice: single dates, no rule gives these days
# Assumption: single dates, no rule gives these days
# Boqueron Battle: single dates, no rule gives these days
"Teacher's Day     ","f","30"," 4"
"New Year's Eve    ","f","31","12"
"Maundy Thursday   ","O","0","DO"
"Good Friday       ","O","0","FR"
"New Year's Day    ","F","1"," 1"
"Heroes' Day       ","F 2017","27"," 2"
"Heroes' Day       ","F -2016","1"," 3"
"Heroes' Day       ","F 2018-","1"," 3"
"Labour Day        ","F","1"," 5"
"Independence Day  ","F","14"," 5"
"Independence Day  ","F","15"," 5"
"Chaco Armistice   ","F -2019","12"," 6"
"Chaco Armistice   ","F 2021-","12"," 6"
"Chaco Armistice   ","F 2020","15"," 6"
"Recognition of the","F 2026","30"," 6"
"Assumption        ","F 2017","14"," 8"
"Assumption        ","F -2016","15"," 8"
"Assumption        ","F 2018-","15"," 8"
"Boqueron Battle   ","F -2016","29"," 9"
"Boqueron Battle   ","F 2018-","29"," 9"
"Boqueron Battle   ","F 2017","2","10"
"Virgin of Caacupe ","F","8","12"
"Christmas Day     ","F","25","12"
"ENDE"
