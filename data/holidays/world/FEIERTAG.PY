# Paraguay (PY): erzeugt aus date-holidays 3.39.2, Daten CC BY-SA 4.0
# Heroes' Day: Einzeldaten, keine Regel gibt diese Tage
# Chaco Armistice: Einzeldaten, keine Regel gibt diese Tage
# Mari„ Himmelfahrt: Einzeldaten, keine Regel gibt diese Tage
# Boqueron Battle: Einzeldaten, keine Regel gibt diese Tage
"Teacher's Day     ","f","30"," 4"
"Silvester         ","f","31","12"
"Grndonnerstag    ","O","0","DO"
"Karfreitag        ","O","0","FR"
"Neujahr           ","F","1"," 1"
"Heroes' Day       ","F 2017","27"," 2"
"Heroes' Day       ","F -2016","1"," 3"
"Heroes' Day       ","F 2018-","1"," 3"
"Tag der Arbeit    ","F","1"," 5"
"Unabh„ngigkeitstag","F","14"," 5"
"Unabh„ngigkeitstag","F","15"," 5"
"Chaco Armistice   ","F -2019","12"," 6"
"Chaco Armistice   ","F 2021-","12"," 6"
"Chaco Armistice   ","F 2020","15"," 6"
"Recognition of the","F 2026","30"," 6"
"Mari„ Himmelfahrt ","F 2017","14"," 8"
"Mari„ Himmelfahrt ","F -2016","15"," 8"
"Mari„ Himmelfahrt ","F 2018-","15"," 8"
"Boqueron Battle   ","F -2016","29"," 9"
"Boqueron Battle   ","F 2018-","29"," 9"
"Boqueron Battle   ","F 2017","2","10"
"Mari„ Empf„ngnis  ","F","8","12"
"Weihnachten       ","F","25","12"
"ENDE"
