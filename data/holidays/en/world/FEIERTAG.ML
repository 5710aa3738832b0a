# Republic of Mali (ML): generated from date-holidays 3.39.2, data CC BY-SA 4.0
# Islamic holidays from a table; where the moon is sighted, the day can be one day off
"The End of Ramadan","T","1","I10"
"Feast of the      ","T","10","I12"
"Birthday of       ","T","12"," I3"
"Easter Monday     ","O","1","MO"
"New Year's Day    ","F","1"," 1"
"Army Day          ","F","20"," 1"
"Martyrs' Day      ","F","26"," 3"
"Labour Day        ","F","1"," 5"
"Jour de l'Afrique ","F","25"," 5"
"Independence Day  ","F","22"," 9"
"Christmas Day     ","F","25","12"
"ENDE"
