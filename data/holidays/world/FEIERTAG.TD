# Chad (TD): erzeugt aus date-holidays 3.39.2, Daten CC BY-SA 4.0
# Islamische Feiertage nach Tabelle; wo der Mond gesichtet wird, kann der Tag um einen Tag abweichen
"Zuckerfest        ","T","1","I10"
"Opferfest         ","T","10","I12"
"Birthday of       ","T","12"," I3"
"Ostermontag       ","O","1","MO"
"Neujahr           ","F +SO>MO","1"," 1"
"Tag der Arbeit    ","F +SO>MO","1"," 5"
"Independence Day  ","F +SO>MO","11"," 8"
"Allerheiligen     ","F","1","11"
"Proclamation of   ","F","28","11"
"Freedom and       ","F +SO>MO","1","12"
"Weihnachten       ","F","25","12"
"ENDE"
