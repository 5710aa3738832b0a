# Western Sahara (EH): generated from date-holidays 3.39.2, data CC BY-SA 4.0
# Islamic holidays from a table; where the moon is sighted, the day can be one day off
"The End of Ramadan","T","1","I10"
"The End of Ramadan","T","2","I10"
"Feast of the      ","T","10","I12"
"Feast of the      ","T","11","I12"
"Islamic New Year  ","T","1"," I1"
"Birthday of       ","T","12"," I3"
"Independence Day  ","F","27"," 2"
"First Martyr      ","F","8"," 3"
"May 20 Revolution ","F","10"," 5"
"Day of the Martyrs","F","9"," 6"
"Day of National   ","F","17"," 6"
"ENDE"
