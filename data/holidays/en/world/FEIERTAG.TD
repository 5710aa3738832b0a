# Chad (TD): generated from date-holidays 3.39.2, data CC BY-SA 4.0
# Islamic holidays from a table; where the moon is sighted, the day can be one day off
"The End of Ramadan","T","1","I10"
"Feast of the      ","T","10","I12"
"Birthday of       ","T","12"," I3"
"Easter Monday     ","O","1","MO"
"New Year's Day    ","F +SO>MO","1"," 1"
"Labour Day        ","F +SO>MO","1"," 5"
"Independence Day  ","F +SO>MO","11"," 8"
"All Saints' Day   ","F","1","11"
"Proclamation of   ","F","28","11"
"Freedom and       ","F +SO>MO","1","12"
"Christmas Day     ","F","25","12"
"ENDE"
