# R‚publique du Mali (ML): erzeugt aus date-holidays 3.39.2, Daten CC BY-SA 4.0
# Islamische Feiertage nach Tabelle; wo der Mond gesichtet wird, kann der Tag um einen Tag abweichen
"Zuckerfest        ","T","1","I10"
"Opferfest         ","T","10","I12"
"Birthday of       ","T","12"," I3"
"Ostermontag       ","O","1","MO"
"Neujahr           ","F","1"," 1"
"Army Day          ","F","20"," 1"
"Martyrs' Day      ","F","26"," 3"
"Tag der Arbeit    ","F","1"," 5"
"Jour de l'Afrique ","F","25"," 5"
"Unabh„ngigkeitstag","F","22"," 9"
"Weihnachten       ","F","25","12"
"ENDE"
