# Western Sahara (EH): erzeugt aus date-holidays 3.39.2, Daten CC BY-SA 4.0
# Islamische Feiertage nach Tabelle; wo der Mond gesichtet wird, kann der Tag um einen Tag abweichen
"Zuckerfest        ","T","1","I10"
"Zuckerfest        ","T","2","I10"
"Opferfest         ","T","10","I12"
"Opferfest         ","T","11","I12"
"Islamic New Year  ","T","1"," I1"
"Birthday of       ","T","12"," I3"
"Unabh„ngigkeitstag","F","27"," 2"
"First Martyr      ","F","8"," 3"
"May 20 Revolution ","F","10"," 5"
"Day of the Martyrs","F","9"," 6"
"Day of National   ","F","17"," 6"
"ENDE"
