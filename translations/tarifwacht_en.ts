<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Tarifwacht</name>
    <message>
        <source>--report und --export gehen nicht zusammen.</source>
        <translation>--report and --export cannot be used together.</translation>
    </message>
    <message>
        <source>--%1 gilt nur mit --report oder --export.</source>
        <translation>--%1 only applies with --report or --export.</translation>
    </message>
    <message>
        <source>Ungültiges Datum für --%1: &quot;%2&quot; (möglich sind z. B. 13.12.1999 und 1999-12-13).</source>
        <translation>Invalid date for --%1: "%2" (for example 13.12.1999 or 1999-12-13).</translation>
    </message>
    <message>
        <source>--by gilt nur mit --report.</source>
        <translation>--by only applies with --report.</translation>
    </message>
    <message>
        <source>Unbekannte Gruppierung für --by: &quot;%1&quot; (möglich sind day, week, month, year, hour, weekday, connection und user).</source>
        <translation>Unknown grouping for --by: "%1" (choose day, week, month, year, hour, weekday, connection or user).</translation>
    </message>
    <message>
        <source>--export braucht --format csv oder --format json.</source>
        <translation>--export needs --format csv or --format json.</translation>
    </message>
    <message>
        <source>Unbekanntes Format für --export: &quot;%1&quot; (möglich sind csv und json).</source>
        <translation>Unknown format for --export: "%1" (choose csv or json).</translation>
    </message>
    <message>
        <source>Unbekanntes Format für --format: &quot;%1&quot; (möglich sind text, csv und json).</source>
        <translation>Unknown format for --format: "%1" (choose text, csv or json).</translation>
    </message>
    <message>
        <source>Tarifwacht 2000 überwacht Wähl- und getaktete Verbindungen und zeigt ihre Kosten an.</source>
        <translation>Tarifwacht 2000 watches dial-up and metered connections and shows what they cost.</translation>
    </message>
    <message>
        <source>Verzeichnis der Einstellungen (Standard: %1).</source>
        <translation>Directory for the settings (default: %1).</translation>
    </message>
    <message>
        <source>Woher die Verbindungen kommen: auto (NetworkManager, wenn er läuft, sonst pppd), networkmanager, ppp oder file:DATEI (Standard: auto).</source>
        <translation>Where connections come from: auto (NetworkManager if it is running, else pppd), networkmanager, ppp or file:FILE (default: auto).</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe an.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Zeigt die Version an.</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>Gibt die Summen der Verbindungen im Protokoll aus (Verbindungen, Dauer, Einheiten, Kosten, erste und letzte, Durchschnitt pro Tag, häufigste Verbindung und häufigster Benutzer), ohne Fenster, und endet.</source>
        <translation>Prints the totals of the connections in the log (connections, duration, units, cost, first and last, average per day, most frequent connection and most frequent user), without a window, and exits.</translation>
    </message>
    <message>
        <source>Gibt die Verbindungen des Protokolls selbst aus, in der Reihenfolge der Datei (mit --format csv oder json), und endet.</source>
        <translation>Prints the log's connections themselves, in the order of the file (with --format csv or json), and exits.</translation>
    </message>
    <message>
        <source>Nur Verbindungen ab diesem Tag (eingeschlossen; 13.12.1999 oder 1999-12-13).</source>
        <translation>Only connections from this day on (inclusive; 13.12.1999 or 1999-12-13).</translation>
    </message>
    <message>
        <source>Nur Verbindungen bis zu diesem Tag (eingeschlossen).</source>
        <translation>Only connections up to this day (inclusive).</translation>
    </message>
    <message>
        <source>Nur Verbindungen dieses Benutzers (genau so geschrieben).</source>
        <translation>Only connections of this user (spelled exactly so).</translation>
    </message>
    <message>
        <source>Nur Verbindungen dieses Eintrags (genau so geschrieben).</source>
        <translation>Only connections of this entry (spelled exactly so).</translation>
    </message>
    <message>
        <source>Summen je Gruppe: day, week (ISO-Woche), month, year, hour (Stunde des Beginns), weekday (ab Montag), connection oder user.</source>
        <translation>Totals per group: day, week (ISO week), month, year, hour (hour of the start), weekday (from Monday), connection or user.</translation>
    </message>
    <message>
        <source>Gibt den Stand des Abrechnungszeitraums gegenüber den Limits aus und endet mit 0 (unter der Warnschwelle), 4 (Warnschwelle erreicht) oder 3 (Limit erreicht).</source>
        <translation>Prints the billing period's state against the limits and exits with 0 (below the warning level), 4 (warning level reached) or 3 (limit reached).</translation>
    </message>
    <message>
        <source>Sprache der Oberfläche und der Ausgaben: de oder en (Standard: nach LANGUAGE, LC_ALL, LC_MESSAGES und LANG).</source>
        <translation>Language of the windows and the output: de or en (default: from LANGUAGE, LC_ALL, LC_MESSAGES and LANG).</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Unbekanntes Argument: %1</source>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>%1 braucht ein Verzeichnis.</source>
        <translation>%1 needs a directory.</translation>
    </message>
    <message>
        <source>--period gilt nur mit --report.</source>
        <translation>--period only applies with --report.</translation>
    </message>
    <message>
        <source>--period geht nicht mit --from oder --to zusammen.</source>
        <translation>--period cannot be used with --from or --to.</translation>
    </message>
    <message>
        <source>--check-budget geht nicht mit --report oder --export zusammen.</source>
        <translation>--check-budget cannot be used with --report or --export.</translation>
    </message>
    <message>
        <source>Unbekannte Quelle für --dialup: &quot;%1&quot; (möglich sind auto, networkmanager, ppp und file:DATEI).</source>
        <translation>Unknown source for --dialup: "%1" (choose auto, networkmanager, ppp or file:FILE).</translation>
    </message>
    <message>
        <source>Möchten Sie die Überwachung des DFÜ-Netzwerks wirklich beenden?</source>
        <translation>Do you really want to stop watching your dial-up connections?</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Offline-Zustand.</source>
        <translation>Offline.</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Statusfenster anzeigen...</source>
        <translation>Show &amp;status window...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Verbindungen</source>
        <translation>&amp;Connections</translation>
    </message>
    <message>
        <source>&amp;Protokoll</source>
        <translation>&amp;Log</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Inf&amp;o...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Fenster &amp;öffnen</source>
        <translation>&amp;Open window</translation>
    </message>
    <message>
        <source>ONLINE-Zustand</source>
        <translation>ONLINE</translation>
    </message>
    <message>
        <source>Aktuelle Verbindung</source>
        <translation>Current connection</translation>
    </message>
    <message>
        <source>Letzte Verbindung</source>
        <translation>Last connection</translation>
    </message>
    <message>
        <source>Offline-Zustand</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Benutzer: %1</source>
        <translation>User: %1</translation>
    </message>
    <message>
        <source>Statusfenster kann nur während einer aktiven Verbindung angezeigt werden.</source>
        <translation>The status window can only be shown while a connection is active.</translation>
    </message>
    <message>
        <source>Kosten: %1, Dauer: %2</source>
        <translation>Cost: %1, duration: %2</translation>
    </message>
    <message>
        <source>Warnung – </source>
        <translation>Warning – </translation>
    </message>
    <message>
        <source>Die Ausgabe konnte nicht geschrieben werden.</source>
        <translation>The output could not be written.</translation>
    </message>
    <message>
        <source>Abrechnungszeitraum: %1 – %2</source>
        <translation>Billing period: %1 – %2</translation>
    </message>
    <message>
        <source>Es existiert noch kein Protokoll (%1).</source>
        <translation>There is no log yet (%1).</translation>
    </message>
    <message>
        <source>Das Protokoll %1 konnte nicht gelesen werden.</source>
        <translation>The log %1 could not be read.</translation>
    </message>
    <message>
        <source>1 Zeile des Protokolls ist keine Verbindung und wurde nicht ausgegeben.</source>
        <translation>1 line of the log is not a connection and was left out.</translation>
    </message>
    <message>
        <source>%1 Zeilen des Protokolls sind keine Verbindung und wurden nicht ausgegeben.</source>
        <translation>%1 lines of the log are not connections and were left out.</translation>
    </message>
    <message>
        <source>Rechnung bisher: %1</source>
        <translation>Bill so far: %1</translation>
    </message>
    <message>
        <source>Volumen bisher: %1</source>
        <translation>Volume so far: %1</translation>
    </message>
    <message>
        <source>Stand: kein Limit gesetzt</source>
        <translation>State: no limit set</translation>
    </message>
    <message>
        <source>Stand: Limit erreicht</source>
        <translation>State: limit reached</translation>
    </message>
    <message>
        <source>Stand: Warnschwelle (%1 %) erreicht</source>
        <translation>State: warning level (%1%) reached</translation>
    </message>
    <message>
        <source>Stand: unter der Warnschwelle (%1 %)</source>
        <translation>State: below the warning level (%1%)</translation>
    </message>
    <message>
        <source>„%1“ ist kein Verzeichnis. Bitte wählen Sie ein Verzeichnis für die Dateien von Tarifwacht 2000.</source>
        <translation>“%1” is not a directory. Please choose a directory for Tarifwacht 2000's files.</translation>
    </message>
    <message>
        <source>Das Verzeichnis „%1“ gehört einem anderen Benutzer. Tarifwacht 2000 legt seine Dateien nur in Ihren eigenen Verzeichnissen ab; bitte wählen Sie ein anderes.</source>
        <translation>The directory “%1” belongs to another user. Tarifwacht 2000 keeps its files only in your own directories; please choose another one.</translation>
    </message>
    <message>
        <source>In das Verzeichnis „%1“ dürfen auch andere Benutzer schreiben. Tarifwacht 2000 legt seine Dateien nur in Verzeichnissen ab, in die nur Sie schreiben dürfen; bitte wählen Sie ein anderes oder entziehen Sie den anderen das Schreibrecht (chmod go-w).</source>
        <translation>Other users may write to the directory “%1”. Tarifwacht 2000 keeps its files only in directories that only you can write to; please choose another one or take the others' write permission away (chmod go-w).</translation>
    </message>
    <message>
        <source>Unbekannte Sprache für --language: &quot;%1&quot; (möglich sind de und en).</source>
        <translation>Unknown language for --language: "%1" (choose de or en).</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>: gehört zu einer anderen Programmversion</source>
        <translation>: belongs to another version of the program</translation>
    </message>
    <message>
        <source>nicht gefunden, gesucht: </source>
        <translation>not found, looked for: </translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Verbindungsbeginn</source>
        <translation>Start of connection</translation>
    </message>
    <message>
        <source>kein gültiges Datum (zum Beispiel 13.12.1999)</source>
        <translation>no valid date (for example 1999-12-13)</translation>
    </message>
    <message>
        <source>Dauer (im Format hh:mm:ss)</source>
        <translation>Duration (as hh:mm:ss)</translation>
    </message>
    <message>
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>keine gültige Dauer im Format hh:mm:ss</source>
        <translation>no valid duration as hh:mm:ss</translation>
    </message>
    <message>
        <source>Einheiten</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>keine gültige Zahl</source>
        <translation>no valid number</translation>
    </message>
    <message>
        <source>Kosten (in DM)</source>
        <translation>Cost (in DM)</translation>
    </message>
    <message>
        <source>Kosten</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>kein gültiger Betrag (zum Beispiel 3,60)</source>
        <translation>no valid amount (for example 3.60)</translation>
    </message>
    <message>
        <source>Datenvolumen (empfangen und gesendet)</source>
        <translation>Data volume (received and sent)</translation>
    </message>
    <message>
        <source>Datenvolumen</source>
        <translation>Data volume</translation>
    </message>
    <message>
        <source>kein gültiges Volumen (zum Beispiel 12,4 MB oder 500 kB)</source>
        <translation>no valid volume (for example 12.4 MB or 500 kB)</translation>
    </message>
    <message>
        <source>Filter definieren</source>
        <translation>Define filter</translation>
    </message>
    <message>
        <source>Kosten (in %1)</source>
        <translation>Cost (in %1)</translation>
    </message>
    <message>
        <source>Zwischen</source>
        <translation>Between</translation>
    </message>
    <message>
        <source>Tarif</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Systembenutzer</source>
        <translation>System user</translation>
    </message>
    <message>
        <source>Befehle</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;Filtern!</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Es werden nur noch Einträge angezeigt, die alle markierten Kriterien erfüllen.</source>
        <translation>Only entries that meet all ticked criteria will be shown.</translation>
    </message>
    <message>
        <source>Hinweise</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Bitte geben Sie gültige Werte in die Felder ein!</source>
        <translation>Please enter valid values in the fields.</translation>
    </message>
    <message>
        <source>Markieren Sie die Kriterien, nach denen Sie das Protokoll filtern möchten!</source>
        <translation>Tick the criteria you want to filter the log by.</translation>
    </message>
    <message>
        <source>Sie müssen mindestens ein Kriterium markieren!</source>
        <translation>Tick at least one criterion.</translation>
    </message>
    <message>
        <source>und</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Fehler beim Filtern!

Im Feld nach „%1“ bei „%2“ steht %3.</source>
        <translation>Error while filtering!

The field after “%1” at “%2” holds %3.</translation>
    </message>
    <message>
        <source>Verbindungen dieser Woche</source>
        <translation>This week's connections</translation>
    </message>
    <message>
        <source>Verbindungen dieses Monats</source>
        <translation>This month's connections</translation>
    </message>
    <message>
        <source>Heutige Verbindungen</source>
        <translation>Today's connections</translation>
    </message>
    <message>
        <source>Beginn</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Einh.</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Empfangen</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Gesendet</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>die Zeile ist leer.</source>
        <translation>the line is empty.</translation>
    </message>
    <message>
        <source>die Zeile hat keine sechs durch „|“ getrennten Felder.</source>
        <translation>the line does not have six fields separated by “|”.</translation>
    </message>
    <message>
        <source>die Zeile ist länger als %1 Zeichen.</source>
        <translation>the line is longer than %1 characters.</translation>
    </message>
    <message>
        <source>die Zeile endet nicht mit CR LF.</source>
        <translation>the line does not end with CR LF.</translation>
    </message>
    <message>
        <source>„Beginn“ hat kein Datum wie 13.12.1999.</source>
        <translation>“Start” has no date like 13.12.1999.</translation>
    </message>
    <message>
        <source>„Dauer“ ist keine Dauer wie 00:12:40.</source>
        <translation>“Duration” is not a duration like 00:12:40.</translation>
    </message>
    <message>
        <source>„Einh.“ ist keine ganze Zahl.</source>
        <translation>“Units” is not a whole number.</translation>
    </message>
    <message>
        <source>„Kosten“ ist kein Betrag wie 0,78 DM oder 1.234,56 DM.</source>
        <translation>“Cost” is not an amount like 0,78 DM or 1.234,56 DM.</translation>
    </message>
    <message>
        <source>„Kosten“ ist weder in DM noch in EUR.</source>
        <translation>“Cost” is neither in DM nor in EUR.</translation>
    </message>
    <message>
        <source>Dieser Eintrag wird in den Summen nicht gezählt: </source>
        <translation>This entry is not counted in the totals: </translation>
    </message>
    <message>
        <source>Alle Verbindungen ungefiltert</source>
        <translation>All connections, unfiltered</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filter &amp;definieren...</source>
        <translation>&amp;Define filter...</translation>
    </message>
    <message>
        <source>Filter &amp;entfernen</source>
        <translation>&amp;Remove filter</translation>
    </message>
    <message>
        <source>Alle von &amp;heute</source>
        <translation>All from &amp;today</translation>
    </message>
    <message>
        <source>Alle von dieser &amp;Woche</source>
        <translation>All from this &amp;week</translation>
    </message>
    <message>
        <source>Alle von diesem &amp;Monat</source>
        <translation>All from this &amp;month</translation>
    </message>
    <message>
        <source>Angezeigtes &amp;löschen</source>
        <translation>&amp;Delete shown</translation>
    </message>
    <message>
        <source>Markiertes lö&amp;schen</source>
        <translation>Delete &amp;selected</translation>
    </message>
    <message>
        <source>&amp;Gesamtes Protoll löschen</source>
        <translation>Delete &amp;whole log</translation>
    </message>
    <message>
        <source>&amp;Exportieren...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Summe:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Verbindungen:</source>
        <translation>Connections:</translation>
    </message>
    <message>
        <source>Dauer:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Einheiten:</source>
        <translation>Units:</translation>
    </message>
    <message>
        <source>Kosten:</source>
        <translation>Cost:</translation>
    </message>
    <message>
        <source>Empfangen:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <source>Gesendet:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <source>Ansicht:</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Es existiert noch kein Protokoll!</source>
        <translation>There is no log yet.</translation>
    </message>
    <message>
        <source>Das Protokoll konnte nicht gelesen werden.</source>
        <translation>The log could not be read.</translation>
    </message>
    <message>
        <source>Summe der %1 von %2 Verbindungen mit bekanntem Datenvolumen</source>
        <translation>Total of the %1 of %2 connections with a known data volume</translation>
    </message>
    <message>
        <source>Erweitert gefiltert</source>
        <translation>Advanced filter</translation>
    </message>
    <message>
        <source>Möchen sie wirklich alle markierten Verbindungen löschen?</source>
        <translation>Do you really want to delete all selected connections?</translation>
    </message>
    <message>
        <source>Möchen sie wirklich alle angezeigten Verbindungen löschen?</source>
        <translation>Do you really want to delete all shown connections?</translation>
    </message>
    <message>
        <source>Das Protokoll konnte nicht geändert werden.</source>
        <translation>The log could not be changed.</translation>
    </message>
    <message>
        <source>Das Protokoll wurde inzwischen außerhalb des Programms geändert. Es wurde nichts gelöscht; die Liste zeigt nun das Protokoll, wie es jetzt ist.</source>
        <translation>The log has meanwhile been changed outside the program. Nothing was deleted; the list now shows the log as it is now.</translation>
    </message>
    <message>
        <source>Möchen sie wirklich das gesamte Verbindungsprotokoll löschen?</source>
        <translation>Do you really want to delete the whole connection log?</translation>
    </message>
    <message>
        <source>Das Protokoll konnte nicht gelöscht werden.</source>
        <translation>The log could not be deleted.</translation>
    </message>
    <message>
        <source>Das Protokoll wurde erfolgreich gelöscht.</source>
        <translation>The log was deleted.</translation>
    </message>
    <message>
        <source>CSV für Tabellenkalkulationen (*.csv)</source>
        <translation>CSV for spreadsheets (*.csv)</translation>
    </message>
    <message>
        <source>CSV nach RFC 4180 (*.csv)</source>
        <translation>CSV per RFC 4180 (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Das Protokoll konnte nicht nach „%1“ exportiert werden (%2). Es wurde nichts geschrieben.</source>
        <translation>The log could not be exported to “%1” (%2). Nothing was written.</translation>
    </message>
    <message>
        <source>1 Verbindung wurde nach „%1“ exportiert.</source>
        <translation>1 connection was exported to “%1”.</translation>
    </message>
    <message>
        <source>%1 Verbindungen wurden nach „%2“ exportiert.</source>
        <translation>%1 connections were exported to “%2”.</translation>
    </message>
    <message>
        <source> %1 angezeigte Zeilen sind keine Verbindung und fehlen darin.</source>
        <translation> %1 shown lines are not connections and are left out.</translation>
    </message>
    <message>
        <source>Protokoll exportieren</source>
        <translation>Export log</translation>
    </message>
    <message>
        <source>%1 empfangen, %2 gesendet</source>
        <translation>%1 received, %2 sent</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Volumen:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Zeitraum:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Verbleibende Tage:</source>
        <translation>Days left:</translation>
    </message>
    <message>
        <source>Onlinezeit:</source>
        <translation>Time online:</translation>
    </message>
    <message>
        <source>Verbindungskosten:</source>
        <translation>Connection cost:</translation>
    </message>
    <message>
        <source>Grundgebühr:</source>
        <translation>Base fee:</translation>
    </message>
    <message>
        <source>Freiminuten:</source>
        <translation>Free minutes:</translation>
    </message>
    <message>
        <source>Rechnung bisher:</source>
        <translation>Bill so far:</translation>
    </message>
    <message>
        <source>Prognose:</source>
        <translation>Forecast:</translation>
    </message>
    <message>
        <source>Kostenlimit:</source>
        <translation>Cost limit:</translation>
    </message>
    <message>
        <source>Volumenlimit:</source>
        <translation>Volume limit:</translation>
    </message>
    <message>
        <source>Standardtarif</source>
        <translation>Standard tariff</translation>
    </message>
    <message>
        <source>%1 (%2 von %3 Min. genutzt)</source>
        <translation>%1 (%2 of %3 min. used)</translation>
    </message>
    <message>
        <source> bis zum </source>
        <translation> by </translation>
    </message>
    <message>
        <source>kein Limit</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source> – Limit erreicht</source>
        <translation> – limit reached</translation>
    </message>
    <message>
        <source> – noch %1 pro Tag</source>
        <translation> – %1 per day left</translation>
    </message>
    <message>
        <source> – Warnschwelle (%1 %) erreicht</source>
        <translation> – warning level (%1%) reached</translation>
    </message>
    <message>
        <source>Der Stichtag muss ein Tag zwischen 1 und 31 sein.</source>
        <translation>The cut-off day must be a day from 1 to 31.</translation>
    </message>
    <message>
        <source>Das Kostenlimit muss ein Betrag über 0 sein, z. B. 25,00 (leer: kein Limit).</source>
        <translation>The cost limit must be an amount above 0, e.g. 25.00 (empty: no limit).</translation>
    </message>
    <message>
        <source>Die Warnung muss ein Prozentsatz zwischen 1 und 100 sein.</source>
        <translation>The warning must be a percentage from 1 to 100.</translation>
    </message>
    <message>
        <source>Das Kostenlimit ist erreicht: %1 von %2. Der Abrechnungszeitraum endet am %3.</source>
        <translation>The cost limit has been reached: %1 of %2. The billing period ends on %3.</translation>
    </message>
    <message>
        <source>%1 % des Kostenlimits sind erreicht: %2 von %3. Der Abrechnungszeitraum endet am %4.</source>
        <translation>%1% of the cost limit has been reached: %2 of %3. The billing period ends on %4.</translation>
    </message>
    <message>
        <source>Das Volumenlimit ist erreicht: %1 von %2. Der Abrechnungszeitraum endet am %3.</source>
        <translation>The volume limit has been reached: %1 of %2. The billing period ends on %3.</translation>
    </message>
    <message>
        <source>%1 % des Volumenlimits sind erreicht: %2 von %3. Der Abrechnungszeitraum endet am %4.</source>
        <translation>%1% of the volume limit has been reached: %2 of %3. The billing period ends on %4.</translation>
    </message>
    <message>
        <source>%1: %2 von %3 (%4 %)</source>
        <translation>%1: %2 of %3 (%4%)</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Verbindung</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Abrechnung</source>
        <translation>Billing</translation>
    </message>
    <message>
        <source>Verbindungsbeginn:</source>
        <translation>Started:</translation>
    </message>
    <message>
        <source>Verbindung:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>Gerät:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Benutzer:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Durchschnitt pro Tag</source>
        <translation>Average per day</translation>
    </message>
    <message>
        <source>Verbindungsdauer:</source>
        <translation>Time connected:</translation>
    </message>
    <message>
        <source>Einwahlen:</source>
        <translation>Connections:</translation>
    </message>
    <message>
        <source>Datenvolumen:</source>
        <translation>Data volume:</translation>
    </message>
    <message>
        <source>Häufigkeit</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Häufigste Verbindung:</source>
        <translation>Most frequent connection:</translation>
    </message>
    <message>
        <source>Häufigster Benutzer:</source>
        <translation>Most frequent user:</translation>
    </message>
    <message>
        <source>Überblick</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Benutzerprotokoll</source>
        <translation>User log</translation>
    </message>
    <message>
        <source>Möchten Sie eine detaillierte Übersicht über all ihre Verbindungen erhalten?</source>
        <translation>Would you like a detailed overview of all your connections?</translation>
    </message>
    <message>
        <source>Dann klicken Sie hier einfach auf den unten stehenden Button!</source>
        <translation>Then just click the button below!</translation>
    </message>
    <message>
        <source>Falls Sie eine effektive Möglichkeit suchen, ihre Verbindungen nach Usern zu sortieren, dann wählen Sie bitte die Registerkarte &apos;Benuterprotokoll&apos;.</source>
        <translation>If you want to sort your connections by user, please choose the 'User log' tab.</translation>
    </message>
    <message>
        <source>&amp;Protokoll laden...</source>
        <translation>&amp;Load log...</translation>
    </message>
    <message>
        <source>Ein sehr übersichtliches Protokoll über die Verbindungen der verschiedenen User finden Sie hier.</source>
        <translation>Here you find a clear log of the connections of each user.</translation>
    </message>
    <message>
        <source>Benutzername:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Zeitraum von</source>
        <translation>Period from</translation>
    </message>
    <message>
        <source>Zeitraum bis</source>
        <translation>Period to</translation>
    </message>
    <message>
        <source>Protokoll umfasst %1 Verbindungen...</source>
        <translation>The log holds %1 connections...</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Woche</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Stunde</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Wochentag</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source> bis </source>
        <translation> to </translation>
    </message>
    <message>
        <source> (1 Tag)</source>
        <translation> (1 day)</translation>
    </message>
    <message>
        <source> (%1 Tage)</source>
        <translation> (%1 days)</translation>
    </message>
    <message>
        <source>keine Verbindungen</source>
        <translation>no connections</translation>
    </message>
    <message>
        <source>Verbindungsdauer pro Tag:</source>
        <translation>Time connected per day:</translation>
    </message>
    <message>
        <source>Kosten pro Tag:</source>
        <translation>Cost per day:</translation>
    </message>
    <message>
        <source>Einwahlen pro Tag:</source>
        <translation>Connections per day:</translation>
    </message>
    <message>
        <source>Zeilen ohne Verbindung:</source>
        <translation>Lines that are no connection:</translation>
    </message>
    <message>
        <source>Verbindungen</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>KW %1/%2</source>
        <translation>Week %1/%2</translation>
    </message>
    <message>
        <source>ohne Uhrzeit</source>
        <translation>no time of day</translation>
    </message>
    <message>
        <source>%1 Uhr</source>
        <translation>%1:00</translation>
    </message>
    <message>
        <source>Meine Daten</source>
        <translation>My data</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>%1 (%2 von %3 Verbindungen)</source>
        <translation>%1 (%2 of %3 connections)</translation>
    </message>
    <message>
        <source>Ein Programm von Tarifwacht Software</source>
        <translation>A program by Tarifwacht Software</translation>
    </message>
    <message>
        <source>Info...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>für Windows 95/98/NT</source>
        <translation>for Windows 95/98/NT</translation>
    </message>
    <message>
        <source>Adresse:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>eMail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>&amp;Alle Verbindungen zählen</source>
        <translation>Count &amp;all connections</translation>
    </message>
    <message>
        <source>&amp;Nur die angehakten Einträge zählen:</source>
        <translation>Count &amp;only the ticked entries:</translation>
    </message>
    <message>
        <source>Legen Sie hier Ihren Abrechnungszeitraum und Ihre Limits fest. Leere Limits gelten nicht.</source>
        <translation>Set your billing period and your limits here. Empty limits do not apply.</translation>
    </message>
    <message>
        <source>&amp;Stichtag (Tag des Monats):</source>
        <translation>&amp;Cut-off day (day of the month):</translation>
    </message>
    <message>
        <source>&amp;Kostenlimit:</source>
        <translation>C&amp;ost limit:</translation>
    </message>
    <message>
        <source>&amp;Volumenlimit (MB):</source>
        <translation>&amp;Volume limit (MB):</translation>
    </message>
    <message>
        <source>&amp;Warnung bei (%):</source>
        <translation>&amp;Warn at (%):</translation>
    </message>
    <message>
        <source>Einträge, die zählen</source>
        <translation>Entries that count</translation>
    </message>
    <message>
        <source>&amp;Feiertage wie Wochenende berechnen</source>
        <translation>Charge public &amp;holidays like weekends</translation>
    </message>
    <message>
        <source>An gesetzlichen Feiertagen gelten dann die Tarife für das Wochenende.</source>
        <translation>On public holidays the weekend tariffs then apply.</translation>
    </message>
    <message>
        <source>Feiertage welches Bundeslandes?</source>
        <translation>Holidays of which German state?</translation>
    </message>
    <message>
        <source>Keines (nur bundesweite Feiertage)</source>
        <translation>None (nationwide holidays only)</translation>
    </message>
    <message>
        <source>Tarife</source>
        <translation>Tariffs</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Signals</translation>
    </message>
    <message>
        <source>Statusfenster</source>
        <translation>Status window</translation>
    </message>
    <message>
        <source>Verschiedenes</source>
        <translation>Miscellaneous</translation>
    </message>
    <message>
        <source>Aktivieren Sie hier verschiedene Timer, die akustische Signale zu bestimmten Ereignissen abspielen.</source>
        <translation>Turn on the sound signals you want to hear while connected.</translation>
    </message>
    <message>
        <source>Signal zu &amp;Beginn jeder Einheit</source>
        <translation>Signal at the &amp;start of each unit</translation>
    </message>
    <message>
        <source>So erfahren Sie immer, wann eine neue Einheit begonnen hat.</source>
        <translation>So you always know when a new unit has begun.</translation>
    </message>
    <message>
        <source>Signal nach jeden &amp;5 Einheiten</source>
        <translation>Signal after every &amp;5 units</translation>
    </message>
    <message>
        <source>So erhalten Sie einen Überblick, wieviele Einheiten sie bereits versurft haben.</source>
        <translation>So you keep track of how many units you have used up.</translation>
    </message>
    <message>
        <source>Mit dem Statusfenster behalten Sie während einer Onlinesession immer die Kosten unter Kontrolle!</source>
        <translation>The status window keeps the cost in view during every online session!</translation>
    </message>
    <message>
        <source>Das Fenster ist frei auf dem Bildschirm positionierbar und erscheint ständig sichtbar im Vordergrund.</source>
        <translation>You can place the window anywhere on the screen, and it always stays on top.</translation>
    </message>
    <message>
        <source>Statusfenster anzei&amp;gen</source>
        <translation>Show status &amp;window</translation>
    </message>
    <message>
        <source>Daten&amp;volumen als dritte Zeile anzeigen</source>
        <translation>Show data &amp;volume as a third line</translation>
    </message>
    <message>
        <source>&amp;Statusfenster jetzt öffnen</source>
        <translation>Open status window &amp;now</translation>
    </message>
    <message>
        <source>Nehmen Sie hier einige weitere Einstellugen vor.</source>
        <translation>Make a few more settings here.</translation>
    </message>
    <message>
        <source>Tarifwacht beim Systemstart &amp;laden</source>
        <translation>&amp;Start Tarifwacht when I log in</translation>
    </message>
    <message>
        <source>Empfohlen! Ansonsten kann Tarifwacht das DFÜ-Netzwerk nicht auf Verbindungen überwachen.</source>
        <translation>Recommended! Otherwise Tarifwacht cannot watch your dial-up connections.</translation>
    </message>
    <message>
        <source>Wie soll Tarifwacht gestartet werden?</source>
        <translation>How should Tarifwacht start?</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Minimiert</source>
        <translation>Minimised</translation>
    </message>
    <message>
        <source>In welcher &amp;Währung rechnen Sie ab?</source>
        <translation>Which c&amp;urrency are you billed in?</translation>
    </message>
    <message>
        <source>&amp;Weiter &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>&amp;Fertigstellen</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>Klicken Sie auf &apos;Weiter&apos; um fortzufahren.</source>
        <translation>Click 'Next' to continue.</translation>
    </message>
    <message>
        <source>&lt; &amp;Zurück</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>%1 Konfiguration</source>
        <translation>%1 Setup</translation>
    </message>
    <message>
        <source>Herzlich Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>zur Tarifwacht 2000 Konfiguration</source>
        <translation>to the Tarifwacht 2000 setup</translation>
    </message>
    <message>
        <source>Mit Tarifwacht 2000 haben Sie das perfekte Tool, um ihre Onlinekosten zu überwachen.</source>
        <translation>Tarifwacht 2000 is the perfect tool to keep an eye on your online costs.</translation>
    </message>
    <message>
        <source>Sowohl Verbindungen mit Onlinediensten als auch denen des DFÜ-Netzwerks lassen sich mit diesem Programm aufzeichnen, auswerten und archivieren.</source>
        <translation>It records, evaluates and archives connections to online services as well as your dial-up connections.</translation>
    </message>
    <message>
        <source>Bevor Sie loslegen, geben Sie bitte kurz einige Informationen an. Klicken Sie auf &apos;Weiter&apos; um damit zu beginnen.</source>
        <translation>Before you start, please give a few details. Click 'Next' to begin.</translation>
    </message>
    <message>
        <source>Standard-Tarif</source>
        <translation>Standard tariff</translation>
    </message>
    <message>
        <source>Wenn Sie einen Onlinedienst nutzen, geben Sie hier bitte dessen Tarif ein.</source>
        <translation>If you use an online service, please enter its tariff here.</translation>
    </message>
    <message>
        <source>Bei Nutzung des DFÜ-Netzwerks können Sie für jede Verbindung einen eigenen Tarif definieren. Geben Sie dennoch einen Standard-Tarif an, der für alle Verbindungen verwendet wird, die nicht gesondert definiert wurden.</source>
        <translation>For dial-up connections you can define a tariff of its own for each connection. Still give a standard tariff; it applies to every connection without a tariff of its own.</translation>
    </message>
    <message>
        <source>Definieren Sie hier bitte die Tarifstruktur des Standard-Tarifs.</source>
        <translation>Please define the rates of the standard tariff here.</translation>
    </message>
    <message>
        <source>&amp;Hinzufügen...</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Weitere Einstellungen nehmen Sie bitte auf der folgenden Seite vor.</source>
        <translation>Please make further settings on the next page.</translation>
    </message>
    <message>
        <source>Nach der Definition der Verbindungsentgelte geben Sie nun bitte die erweiterten Eigenschaften an.</source>
        <translation>Now that the connection charges are defined, please give the further details.</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Währung:</source>
        <translation>Currency:</translation>
    </message>
    <message>
        <source>Allgemeine Einstellungen</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>&amp;Tarifwacht 2000 automatisch starten</source>
        <translation>Start &amp;Tarifwacht 2000 automatically</translation>
    </message>
    <message>
        <source>Ohne einen automatischen Start des Programms ist es nicht möglich, den Verbindungszustand des Systems zu überwachen.</source>
        <translation>Without starting automatically, the program cannot watch the system's connections.</translation>
    </message>
    <message>
        <source>Während einer Verbindung &amp;Statusfenster anzeigen</source>
        <translation>Show the &amp;status window during a connection</translation>
    </message>
    <message>
        <source>Mit Hilfe des Statusfensters erfahren Sie die aktuellen Daten ihrer Online-Sitzung. Es erscheint rechts oberhalb der Systemuhr und stört sie keineswegs.</source>
        <translation>The status window shows the current figures of your online session. It appears in the bottom right corner of the screen and stays out of your way.</translation>
    </message>
    <message>
        <source>Klicken Sie auf &apos;Fertigstellen&apos; um die Konfiguration abzuschließen.</source>
        <translation>Click 'Finish' to complete the setup.</translation>
    </message>
    <message>
        <source>Möchten Sie die Konfiguration wirklich abbrechen?</source>
        <translation>Do you really want to cancel the setup?</translation>
    </message>
    <message>
        <source>Tarif definieren...</source>
        <translation>Define tariff...</translation>
    </message>
    <message>
        <source>Definieren Sie hier bitte den Tarif für die Verbindung</source>
        <translation>Please define the tariff for the connection</translation>
    </message>
    <message>
        <source>Freiminuten</source>
        <translation>Free minutes</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>Sollen die gespeicherten Tarife (Preise und Grundgebühren) zum festen Kurs 1 EUR = 1,95583 DM in %1 umgerechnet werden?

Mit „Nein“ bleiben die Zahlen, wie sie sind.</source>
        <translation>Convert the stored tariffs (prices and base fees) to %1 at the fixed rate 1 EUR = 1.95583 DM?

With “No” the figures stay as they are.</translation>
    </message>
    <message>
        <source>Werktag</source>
        <translation>Working day</translation>
    </message>
    <message>
        <source>Wochenende</source>
        <translation>Weekend</translation>
    </message>
    <message>
        <source>Feiertag</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Tarif hinzufügen...</source>
        <translation>Add tariff...</translation>
    </message>
    <message>
        <source>Definieren Sie hier bitte einen neuen Tarifzeitraum.</source>
        <translation>Please define a new tariff period here.</translation>
    </message>
    <message>
        <source>Der Tarifbereich gilt zwischen</source>
        <translation>The tariff range applies between</translation>
    </message>
    <message>
        <source>Uhr.</source>
        <translation>o'clock.</translation>
    </message>
    <message>
        <source>Eine Einheit dauert</source>
        <translation>One unit lasts</translation>
    </message>
    <message>
        <source>Sek. und kostet</source>
        <translation>sec. and costs</translation>
    </message>
    <message>
        <source>Eine Einheit muss eine positive Anzahl Sekunden dauern, zum Beispiel 60 oder 7,5.</source>
        <translation>A unit must last a positive number of seconds, for example 60 or 7,5.</translation>
    </message>
    <message>
        <source>Eine Einheit muss einen Betrag in %1 kosten, mit höchstens vier Stellen nach dem Komma, zum Beispiel 0,06.</source>
        <translation>A unit must cost an amount in %1, with at most four decimal places, for example 0,06.</translation>
    </message>
    <message>
        <source>Möchten Sie den markierten Tarifbereich wirklich löschen?</source>
        <translation>Do you really want to delete the selected tariff range?</translation>
    </message>
    <message>
        <source>Sie haben nicht alle 24 Stunden korrekt abgedeckt!</source>
        <translation>You have not covered all 24 hours correctly!</translation>
    </message>
    <message>
        <source>Preis</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Werktags</source>
        <translation>Working days</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Sie dürfen keine Zeiten angeben, die Tage überschreiten, etwa 23:00 - 07:59! Folgen Sie dem obigen Schema!</source>
        <translation>Times must not cross midnight, such as 23:00 - 07:59! Follow the pattern above!</translation>
    </message>
    <message>
        <source>Legen Sie neue Tarife bitte folgendermaßen fest:</source>
        <translation>Please set up new tariffs like this:</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Def.</source>
        <translation>&amp;Def.</translation>
    </message>
    <message>
        <source>Tarif bearbeiten</source>
        <translation>Edit tariff</translation>
    </message>
    <message>
        <source>Standardtarif nutzen</source>
        <translation>Use standard tariff</translation>
    </message>
    <message>
        <source>Tarif:</source>
        <translation>Tariff:</translation>
    </message>
    <message>
        <source>Definieren Sie hier verschiedene Tarife.</source>
        <translation>Define your tariffs here.</translation>
    </message>
    <message>
        <source>Grundgebühr</source>
        <translation>Base fee</translation>
    </message>
    <message>
        <source>DM   Freiminuten:</source>
        <translation>DM   Free minutes:</translation>
    </message>
    <message>
        <source>&amp;Tarif definieren...</source>
        <translation>Define &amp;tariff...</translation>
    </message>
    <message>
        <source>Für diese DFÜ-Verbindung wurde bis jetzt kein gesonderter Tarif definiert. Es wird der Standardtarif für die Abrechnung verwendet.</source>
        <translation>No tariff of its own has been defined for this dial-up connection yet. The standard tariff is used for billing.</translation>
    </message>
    <message>
        <source>Klicken Sie auf &apos;Tarif definieren&apos; um ihn zu erstellen.</source>
        <translation>Click 'Define tariff' to create one.</translation>
    </message>
    <message>
        <source>   Freiminuten:</source>
        <translation>   Free minutes:</translation>
    </message>
    <message>
        <source>Möchten Sie für diese Verbindung den Standardtarif nutzen?</source>
        <translation>Do you want to use the standard tariff for this connection?</translation>
    </message>
    <message>
        <source>VERZEICHNIS</source>
        <translation>DIRECTORY</translation>
    </message>
    <message>
        <source>Verzeichnis für protokoll.dbx, Sound1.wav und Sound2.wav (Standard: %1).</source>
        <translation>Directory for protokoll.dbx, Sound1.wav and Sound2.wav (default: %1).</translation>
    </message>
    <message>
        <source>QUELLE</source>
        <translation>SOURCE</translation>
    </message>
    <message>
        <source>DATUM</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>GRUPPE</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 von</source>
        <translation>%1 from</translation>
    </message>
    <message>
        <source>%1 bis</source>
        <translation>%1 to</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>© 2000 Tarifwacht Software. Lizenz: GNU GPL 3 oder später.</source>
        <translation>© 2000 Tarifwacht Software. Licence: GNU GPL 3 or later.</translation>
    </message>
    <message>
        <source>Neujahr</source>
        <translation>New Year's Day</translation>
    </message>
    <message>
        <source>Heilige Drei Könige</source>
        <translation>Epiphany</translation>
    </message>
    <message>
        <source>Internationaler Frauentag</source>
        <translation>International Women's Day</translation>
    </message>
    <message>
        <source>Karfreitag</source>
        <translation>Good Friday</translation>
    </message>
    <message>
        <source>Ostermontag</source>
        <translation>Easter Monday</translation>
    </message>
    <message>
        <source>Tag der Arbeit</source>
        <translation>Labour Day</translation>
    </message>
    <message>
        <source>Christi Himmelfahrt</source>
        <translation>Ascension Day</translation>
    </message>
    <message>
        <source>Pfingstmontag</source>
        <translation>Whit Monday</translation>
    </message>
    <message>
        <source>Fronleichnam</source>
        <translation>Corpus Christi</translation>
    </message>
    <message>
        <source>Mariä Himmelfahrt</source>
        <translation>Assumption Day</translation>
    </message>
    <message>
        <source>Weltkindertag</source>
        <translation>World Children's Day</translation>
    </message>
    <message>
        <source>Tag der Deutschen Einheit</source>
        <translation>Day of German Unity</translation>
    </message>
    <message>
        <source>Reformationstag</source>
        <translation>Reformation Day</translation>
    </message>
    <message>
        <source>Allerheiligen</source>
        <translation>All Saints' Day</translation>
    </message>
    <message>
        <source>Buß- und Bettag</source>
        <translation>Day of Repentance and Prayer</translation>
    </message>
    <message>
        <source>1. Weihnachtstag</source>
        <translation>Christmas Day</translation>
    </message>
    <message>
        <source>2. Weihnachtstag</source>
        <translation>Boxing Day</translation>
    </message>
    <message>
        <source>Baden-Württemberg</source>
        <translation>Baden-Württemberg</translation>
    </message>
    <message>
        <source>Bayern</source>
        <translation>Bavaria</translation>
    </message>
    <message>
        <source>Berlin</source>
        <translation>Berlin</translation>
    </message>
    <message>
        <source>Brandenburg</source>
        <translation>Brandenburg</translation>
    </message>
    <message>
        <source>Bremen</source>
        <translation>Bremen</translation>
    </message>
    <message>
        <source>Hamburg</source>
        <translation>Hamburg</translation>
    </message>
    <message>
        <source>Hessen</source>
        <translation>Hesse</translation>
    </message>
    <message>
        <source>Mecklenburg-Vorpommern</source>
        <translation>Mecklenburg-Western Pomerania</translation>
    </message>
    <message>
        <source>Niedersachsen</source>
        <translation>Lower Saxony</translation>
    </message>
    <message>
        <source>Nordrhein-Westfalen</source>
        <translation>North Rhine-Westphalia</translation>
    </message>
    <message>
        <source>Rheinland-Pfalz</source>
        <translation>Rhineland-Palatinate</translation>
    </message>
    <message>
        <source>Saarland</source>
        <translation>Saarland</translation>
    </message>
    <message>
        <source>Sachsen</source>
        <translation>Saxony</translation>
    </message>
    <message>
        <source>Sachsen-Anhalt</source>
        <translation>Saxony-Anhalt</translation>
    </message>
    <message>
        <source>Schleswig-Holstein</source>
        <translation>Schleswig-Holstein</translation>
    </message>
    <message>
        <source>Thüringen</source>
        <translation>Thuringia</translation>
    </message>
    <message>
        <source>von</source>
        <translation>from</translation>
    </message>
    <message>
        <source>Tarifwacht 2000: Das Tonmodul %1 fehlt oder ist unbrauchbar (%2); die Signale bleiben stumm.</source>
        <translation>Tarifwacht 2000: the sound module %1 is missing or unusable (%2); the signals stay silent.</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Letzte 31 Tage</source>
        <translation>Last 31 days</translation>
    </message>
    <message>
        <source>Abrechnungszeitraum</source>
        <translation>Billing period</translation>
    </message>
    <message>
        <source>Letzte 12 Monate</source>
        <translation>Last 12 months</translation>
    </message>
    <message>
        <source>Letzte 24 Monate</source>
        <translation>Last 24 months</translation>
    </message>
    <message>
        <source>Nach Tageszeit</source>
        <translation>By time of day</translation>
    </message>
    <message>
        <source>Nach Wochentag</source>
        <translation>By weekday</translation>
    </message>
    <message>
        <source>Nach Verbindung</source>
        <translation>By connection</translation>
    </message>
    <message>
        <source>Nach Benutzer</source>
        <translation>By user</translation>
    </message>
    <message>
        <source>Online-Zeit</source>
        <translation>Time online</translation>
    </message>
    <message>
        <source>%1 bis %2 Uhr</source>
        <translation>%1 to %2 o'clock</translation>
    </message>
    <message>
        <source>Ohne Uhrzeit</source>
        <translation>Without time of day</translation>
    </message>
    <message>
        <source>(ohne Namen)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>Die Einträge enthalten kein Volumen.</source>
        <translation>The records hold no volume.</translation>
    </message>
    <message>
        <source>Summe bis %1: %2</source>
        <translation>Total up to %1: %2</translation>
    </message>
    <message>
        <source>Limit: </source>
        <translation>Limit: </translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Abrechnung bis heute: </source>
        <translation>Bill up to today: </translation>
    </message>
    <message>
        <source>Prognose zum %1: %2</source>
        <translation>Forecast for %1: %2</translation>
    </message>
    <message>
        <source>Prognose</source>
        <translation>Forecast</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>&amp;Bild speichern...</source>
        <translation>&amp;Save image...</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Das Diagrammmodul %1 fehlt oder ist unbrauchbar (%2).</source>
        <translation>The chart module %1 is missing or unusable (%2).</translation>
    </message>
    <message>
        <source>Tarifwacht 2000 - Verlauf</source>
        <translation>Tarifwacht 2000 - History</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gespeichert werden:
</source>
        <translation>The image could not be saved:
</translation>
    </message>
    <message>
        <source>Es fehlen Zugangsdaten (Benutzername, Kennwort oder PIN).</source>
        <translation>Credentials are missing (user name, password or PIN).</translation>
    </message>
    <message>
        <source>Der PPP-Dienst konnte nicht gestartet werden.</source>
        <translation>The PPP service could not be started.</translation>
    </message>
    <message>
        <source>Die PPP-Verbindung wurde getrennt.</source>
        <translation>The PPP connection was closed.</translation>
    </message>
    <message>
        <source>PPP-Fehler: Die Verbindung ist fehlgeschlagen.</source>
        <translation>PPP error: the connection failed.</translation>
    </message>
    <message>
        <source>Die Leitung ist besetzt.</source>
        <translation>The line is busy.</translation>
    </message>
    <message>
        <source>Kein Wählton.</source>
        <translation>No dial tone.</translation>
    </message>
    <message>
        <source>Keine Verbindung zur Gegenstelle (NO CARRIER).</source>
        <translation>No connection to the remote side (NO CARRIER).</translation>
    </message>
    <message>
        <source>Zeitüberschreitung beim Wählen.</source>
        <translation>Dialling timed out.</translation>
    </message>
    <message>
        <source>Die Einwahl ist fehlgeschlagen.</source>
        <translation>Dialling in failed.</translation>
    </message>
    <message>
        <source>Das Modem konnte nicht initialisiert werden.</source>
        <translation>The modem could not be initialised.</translation>
    </message>
    <message>
        <source>Der Zugangspunkt (APN) konnte nicht gewählt werden.</source>
        <translation>The access point (APN) could not be selected.</translation>
    </message>
    <message>
        <source>Die Anmeldung im Mobilfunknetz wurde abgelehnt.</source>
        <translation>Registration with the mobile network was refused.</translation>
    </message>
    <message>
        <source>Zeitüberschreitung bei der Anmeldung im Mobilfunknetz.</source>
        <translation>Registration with the mobile network timed out.</translation>
    </message>
    <message>
        <source>Die Anmeldung im Mobilfunknetz ist fehlgeschlagen.</source>
        <translation>Registration with the mobile network failed.</translation>
    </message>
    <message>
        <source>Die Prüfung der PIN ist fehlgeschlagen.</source>
        <translation>The PIN check failed.</translation>
    </message>
    <message>
        <source>Die Leitung ist unterbrochen (kein Trägersignal).</source>
        <translation>The line is down (no carrier signal).</translation>
    </message>
    <message>
        <source>Das Modem wurde nicht gefunden.</source>
        <translation>The modem was not found.</translation>
    </message>
    <message>
        <source>Die Bluetooth-Verbindung ist fehlgeschlagen.</source>
        <translation>The Bluetooth connection failed.</translation>
    </message>
    <message>
        <source>Es ist keine SIM-Karte eingelegt.</source>
        <translation>No SIM card is inserted.</translation>
    </message>
    <message>
        <source>Die SIM-Karte verlangt die PIN.</source>
        <translation>The SIM card asks for the PIN.</translation>
    </message>
    <message>
        <source>Die SIM-Karte verlangt die PUK.</source>
        <translation>The SIM card asks for the PUK.</translation>
    </message>
    <message>
        <source>Die SIM-Karte passt nicht.</source>
        <translation>The SIM card does not fit.</translation>
    </message>
    <message>
        <source>Die ADSL-Verbindung ist gestört.</source>
        <translation>The ADSL connection is disturbed.</translation>
    </message>
    <message>
        <source>Der ModemManager läuft nicht.</source>
        <translation>ModemManager is not running.</translation>
    </message>
    <message>
        <source>Das Modem ist ausgefallen oder nicht mehr verfügbar.</source>
        <translation>The modem failed or is no longer available.</translation>
    </message>
    <message>
        <source>Die PIN der SIM-Karte ist falsch.</source>
        <translation>The SIM card's PIN is wrong.</translation>
    </message>
    <message>
        <source>%1: „%2“ ist kein Verzeichnis.</source>
        <translation>%1: “%2” is not a directory.</translation>
    </message>
    <message>
        <source>%1: Das Verzeichnis „%2“ gibt es nicht.</source>
        <translation>%1: the directory “%2” does not exist.</translation>
    </message>
    <message>
        <source>%1: „%2“ ist nicht zugänglich (%3).</source>
        <translation>%1: “%2” cannot be reached (%3).</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>keine Schreibberechtigung</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>der Datenträger ist voll</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>die Sperrdatei ließ sich nicht anlegen</source>
        <translation>the lock file could not be made</translation>
    </message>
    <message>
        <source>an der Stelle der Sperrdatei „%1“ steht etwas anderes als eine Datei</source>
        <translation>something other than a file stands in the place of the lock file “%1”</translation>
    </message>
    <message>
        <source>Das Protokoll %1 darf nicht gelesen werden (keine Berechtigung).</source>
        <translation>The log %1 may not be read (no permission).</translation>
    </message>
    <message>
        <source>Das Protokoll %1 kann nicht gelesen werden (%2).</source>
        <translation>The log %1 cannot be read (%2).</translation>
    </message>
    <message>
        <source>%1 kann kein Protokoll sein: ein Teil des Pfades ist kein Verzeichnis.</source>
        <translation>%1 cannot be a log: part of the path is not a directory.</translation>
    </message>
    <message>
        <source>%1 ist ein Verzeichnis, kein Protokoll.</source>
        <translation>%1 is a directory, not a log.</translation>
    </message>
    <message>
        <source>eine benannte Pipe</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>ein Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>%1 ist keine Datei, sondern %2; das Protokoll ist eine gewöhnliche Datei.</source>
        <translation>%1 is not a file but %2; the log is a regular file.</translation>
    </message>
    <message>
        <source>Das Verzeichnis der Einstellungen „%1“ lässt sich nicht sperren (%2). Ohne die Sperre könnten zwei Tarifwacht 2000 dieselben Einstellungen zugleich ändern; das Programm wird deshalb beendet. Bitte beheben Sie das und starten Sie es dann wieder.</source>
        <translation>The settings directory “%1” cannot be locked (%2). Without the lock two Tarifwacht 2000 could change the same settings at once, so the program ends. Please put that right and start it again.</translation>
    </message>
    <message>
        <source>Das Datenverzeichnis „%1“ lässt sich nicht sperren (%2). Ohne die Sperre könnte ein zweites Tarifwacht 2000 dieselben Verbindungen noch einmal protokollieren; das Programm wird deshalb beendet, ohne Verbindungen zu erfassen. Bitte beheben Sie das und starten Sie es dann wieder.</source>
        <translation>The data directory “%1” cannot be locked (%2). Without the lock a second Tarifwacht 2000 could log the same connections again, so the program ends without metering connections. Please put that right and start it again.</translation>
    </message>
    <message>
        <source>Die Verbindung konnte nicht gespeichert werden (Datenträger voll oder schreibgeschützt?): Sie wird im Speicher gehalten und eingetragen, sobald das Protokoll wieder geschrieben werden kann. Beenden Sie das Programm erst danach.</source>
        <translation>The connection could not be saved (disk full or read-only?): it is held in memory and logged as soon as the log can be written again. Do not quit the program before then.</translation>
    </message>
    <message>
        <source>Tarif „%1“, %2 Uhr (%3): Die Taktlänge „%4“ ist keine Zahl von Sekunden; der Takt dauert so lange wie der vorige.</source>
        <translation>Tariff “%1”, %2 (%3): the unit length “%4” is not a number of seconds; the unit lasts as long as the one before.</translation>
    </message>
    <message>
        <source>Tarif „%1“, %2 Uhr (%3): Die Taktlänge „%4“ ist keine Zahl von Sekunden; es wird nur der erste Takt berechnet.</source>
        <translation>Tariff “%1”, %2 (%3): the unit length “%4” is not a number of seconds; only the first unit is charged.</translation>
    </message>
    <message>
        <source>Tarif „%1“, %2 Uhr (%3): Der Preis „%4“ ist keine Zahl; der Takt kostet nichts.</source>
        <translation>Tariff “%1”, %2 (%3): the price “%4” is not a number; the unit costs nothing.</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Gesamtes Protokoll</source>
        <translation>Whole log</translation>
    </message>
    <message>
        <source>Warnung ab %1 % des Limits: %2</source>
        <translation>Warning at %1% of the limit: %2</translation>
    </message>
    <message>
        <source>Warnschwelle</source>
        <translation>Warning threshold</translation>
    </message>
    <message>
        <source>Limit erreicht am %1</source>
        <translation>Limit reached on %1</translation>
    </message>
    <message>
        <source>Limit voraussichtlich erreicht am %1</source>
        <translation>Limit likely to be reached on %1</translation>
    </message>
    <message>
        <source>Limit wird beim jetzigen Verbrauch bis zum %1 nicht erreicht</source>
        <translation>At the present rate the limit will not be reached by %1</translation>
    </message>
    <message>
        <source>&amp;Fenster...</source>
        <translation>&amp;Window...</translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Das Diagramm in einem eigenen, größeren Fenster</source>
        <translation>The chart in a larger window of its own</translation>
    </message>
    <message>
        <source>Tarifwacht 2000 - Verlauf: %1, %2</source>
        <translation>Tarifwacht 2000 - History: %1, %2</translation>
    </message>
    <message>
        <source>Verbindung nur im Speicher: Protokoll nicht beschreibbar</source>
        <translation>Connection held in memory only: the log cannot be written</translation>
    </message>
    <message>
        <source>&lt;Standardtarif&gt;</source>
        <translation>&lt;Standard tariff&gt;</translation>
    </message>
    <message>
        <source>Preis „%1“ nicht lesbar: %2, %3 Uhr</source>
        <translation>Price “%1” cannot be read: %2, %3</translation>
    </message>
    <message>
        <source>Taktlänge „%1“ nicht lesbar: %2, %3 Uhr</source>
        <translation>Unit length “%1” cannot be read: %2, %3</translation>
    </message>
    <message numerus="yes">
        <source> (noch %n Tage)</source>
        <translation>
            <numerusform> (%n day left)</numerusform>
            <numerusform> (%n days left)</numerusform>
        </translation>
    </message>
    <message>
        <source>Das Volumenlimit muss eine ganze Zahl von Megabyte über 0 sein, z. B. 500, 500 MB oder 5 GB (leer: kein Limit).</source>
        <translation>The volume limit must be a whole number of megabytes above 0, e.g. 500, 500 MB or 5 GB (empty: no limit).</translation>
    </message>
    <message>
        <source>Tag der Befreiung</source>
        <translation>Liberation Day</translation>
    </message>
    <message>
        <source>Taktlänge</source>
        <translation>Unit length</translation>
    </message>
    <message>
        <source>%1 %2:00 %3 „%4“</source>
        <translation>%1 %2:00 %3 “%4”</translation>
    </message>
    <message>
        <source>%1 weitere</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>Nicht lesbar: %1. Ein solcher Takt dauert so lange wie der vorige, ein solcher Preis kostet nichts. Korrigieren Sie es mit „Edit“.</source>
        <translation>Cannot be read: %1. Such a unit lasts as long as the one before, such a price costs nothing. Correct it with “Edit”.</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Kostenlimit erreicht</source>
        <translation>Cost limit reached</translation>
    </message>
    <message>
        <source>Kostenlimit zu %1 % erreicht</source>
        <translation>%1% of the cost limit reached</translation>
    </message>
    <message>
        <source>Volumenlimit erreicht</source>
        <translation>Volume limit reached</translation>
    </message>
    <message>
        <source>Volumenlimit zu %1 % erreicht</source>
        <translation>%1% of the volume limit reached</translation>
    </message>
    <message>
        <source>--status geht nicht mit --report oder --export zusammen.</source>
        <translation>--status cannot be used with --report or --export.</translation>
    </message>
    <message>
        <source>Unbekanntes Format für --status: &quot;%1&quot; (möglich sind text und json).</source>
        <translation>Unknown format for --status: "%1" (choose text or json).</translation>
    </message>
    <message>
        <source>Fragt das laufende Programm nach der laufenden Verbindung und dem Stand der Abrechnung (mit --format text oder json) und endet mit 0 (online), 5 (offline) oder 1 (das Programm läuft nicht).</source>
        <translation>Asks the running program for the running connection and the state of the bill (with --format text or json) and exits with 0 (online), 5 (offline) or 1 (the program is not running).</translation>
    </message>
    <message>
        <source>
Beispiele:
  tarifwacht --report
  tarifwacht --report --from 01.12.1999 --to 1999-12-31 --by day
  tarifwacht --report --user anna --by month --format json
  tarifwacht --export --connection T-Online --format csv &gt; verbindungen.csv
  tarifwacht --report --period
  tarifwacht --check-budget || echo &quot;Limit beachten&quot;
  tarifwacht --status --format json

--report und --export lesen nur das Protokoll (auch während das Programm läuft)
und enden mit 0 (erledigt), 1 (kein lesbares Protokoll) oder 2 (falsche Optionen).
</source>
        <translation>
Examples:
  tarifwacht --report
  tarifwacht --report --from 01.12.1999 --to 1999-12-31 --by day
  tarifwacht --report --user anna --by month --format json
  tarifwacht --export --connection T-Online --format csv &gt; connections.csv
  tarifwacht --report --period
  tarifwacht --check-budget || echo "Mind the limit"
  tarifwacht --status --format json

--report and --export only read the log (also while the program is running)
and exit with 0 (done), 1 (no readable log) or 2 (wrong options).
</translation>
    </message>
    <message>
        <source>--status geht nicht mit --check-budget oder --period zusammen.</source>
        <translation>--status cannot be used with --check-budget or --period.</translation>
    </message>
    <message>
        <source>%1 seit %2</source>
        <translation>%1 since %2</translation>
    </message>
    <message numerus="yes">
        <source>%n Einheiten</source>
        <translation>
            <numerusform>%n unit</numerusform>
            <numerusform>%n units</numerusform>
        </translation>
    </message>
    <message>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>Rechnung %1</source>
        <translation>Bill %1</translation>
    </message>
    <message>
        <source>%1 % von %2</source>
        <translation>%1% of %2</translation>
    </message>
    <message>
        <source>Volumen %1</source>
        <translation>Volume %1</translation>
    </message>
    <message>
        <source>Es läuft kein Tarifwacht 2000 mit den Einstellungen in %1.</source>
        <translation>No Tarifwacht 2000 is running with the settings in %1.</translation>
    </message>
    <message>
        <source>Lizenz GPLv3+: GNU GPL Version 3 oder später &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.
</source>
        <translation>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>„tarifwacht --help“ liefert weitere Informationen.</source>
        <translation>Try 'tarifwacht --help' for more information.</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Ausgabe: text (Standard bei --report und --status, in der Sprache der Oberfläche), csv (RFC 4180, nicht bei --status) oder json.</source>
        <translation>Output: text (the default of --report and --status, in the language of the interface), csv (RFC 4180, not with --status) or json.</translation>
    </message>
    <message>
        <source>protokoll</source>
        <translation>log</translation>
    </message>
    <message>
        <source>Datenpreis „%1“ nicht lesbar: %2</source>
        <translation>Data price “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>Tarif „%1“: Der Datenpreis „%2“ ist keine Zahl; die Daten kosten nichts.</source>
        <translation>Tariff “%1”: the data price “%2” is not a number; data costs nothing.</translation>
    </message>
    <message numerus="yes">
        <source>Die Verbindung wird in %n Sekunden getrennt.</source>
        <translation>
            <numerusform>The connection will be ended in %n second.</numerusform>
            <numerusform>The connection will be ended in %n seconds.</numerusform>
        </translation>
    </message>
    <message>
        <source>Limit erreicht: Verbindung wird getrennt</source>
        <translation>Limit reached: the connection will be ended</translation>
    </message>
    <message>
        <source>„Weiter surfen“ lässt sie für den Rest des Tages bestehen.</source>
        <translation>“Keep surfing” keeps it up for the rest of the day.</translation>
    </message>
    <message>
        <source>Weiter surfen</source>
        <translation>Keep surfing</translation>
    </message>
    <message>
        <source>Die Verbindung bleibt bestehen.</source>
        <translation>The connection stays up.</translation>
    </message>
    <message>
        <source>Die Verbindung wurde am Limit getrennt.</source>
        <translation>The connection was ended at the limit.</translation>
    </message>
    <message>
        <source>Die Verbindung konnte nicht getrennt werden</source>
        <translation>The connection could not be ended</translation>
    </message>
    <message>
        <source>Einen Vertrag „%1“ gibt es nicht.</source>
        <translation>There is no contract “%1”.</translation>
    </message>
    <message>
        <source>Vertrag: %1</source>
        <translation>Contract: %1</translation>
    </message>
    <message>
        <source>Die Zustandsdatei %1 kann nicht gelesen werden (%2).</source>
        <translation>The state file %1 cannot be read (%2).</translation>
    </message>
    <message>
        <source>Die Zustandsdatei %1 kann nicht geschrieben werden (%2).</source>
        <translation>The state file %1 cannot be written (%2).</translation>
    </message>
    <message>
        <source>NetworkManager meldet die Verbindung gerade nicht; sie kann nicht getrennt werden.</source>
        <translation>NetworkManager does not report the connection at the moment; it cannot be ended.</translation>
    </message>
    <message>
        <source>NetworkManager hat die Verbindung nicht getrennt: %1</source>
        <translation>NetworkManager did not end the connection: %1</translation>
    </message>
    <message>
        <source>Zur Verbindung über %1 gehört kein laufender pppd eines Eintrags; sie kann nicht getrennt werden.</source>
        <translation>No running pppd of an entry belongs to the connection over %1; it cannot be ended.</translation>
    </message>
    <message>
        <source>Keine Berechtigung, den pppd (PID %1) zu beenden.</source>
        <translation>No permission to end the pppd (PID %1).</translation>
    </message>
    <message>
        <source>Der pppd (PID %1) lässt sich nicht beenden (%2).</source>
        <translation>The pppd (PID %1) cannot be ended (%2).</translation>
    </message>
    <message>
        <source>Dieser Einwahldienst kann die Verbindung nicht trennen.</source>
        <translation>This dial-up service cannot end the connection.</translation>
    </message>
    <message>
        <source>Verbindung &amp;trennen</source>
        <translation>&amp;End the connection</translation>
    </message>
    <message>
        <source>Bei 100 % wird die Verbindung nach 30 Sekunden getrennt, wenn Sie nicht „Weiter surfen“ wählen.</source>
        <translation>At 100 % the connection is ended after 30 seconds unless you choose “Keep surfing”.</translation>
    </message>
    <message>
        <source>Mit --report: nur der laufende Abrechnungszeitraum des ersten Vertrags (oder des mit --contract gewählten): sein Stichtag, seine Verbindungen und seine Rechnung bisher.</source>
        <translation>With --report: only the current billing period of the first contract (or of the one chosen with --contract): its cut-off day, its connections and its bill so far.</translation>
    </message>
    <message>
        <source>Mit --check-budget: nur dieser Vertrag (sonst alle, Ende mit dem Code des schlechtesten); mit --report --period: der Zeitraum dieses Vertrags (sonst der des ersten).</source>
        <translation>With --check-budget: only this contract (else all, ending with the code of the worst); with --report --period: this contract's period (else the first one's).</translation>
    </message>
    <message>
        <source>--contract gilt nur mit --check-budget oder mit --report --period.</source>
        <translation>--contract only goes with --check-budget or with --report --period.</translation>
    </message>
    <message>
        <source>Vertrag</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Vertrag %1</source>
        <translation>Contract %1</translation>
    </message>
    <message>
        <source>Inklusivvolumen:</source>
        <translation>Included volume:</translation>
    </message>
    <message>
        <source>Freiminuten des Vertrags:</source>
        <translation>Contract's free minutes:</translation>
    </message>
    <message>
        <source>Stand beim Anbieter:</source>
        <translation>Provider's count:</translation>
    </message>
    <message>
        <source>%1 von %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 am %2, danach gemessen</source>
        <translation>%1 on %2, metered after that</translation>
    </message>
    <message>
        <source>Vertrag:</source>
        <translation>Contract:</translation>
    </message>
    <message>
        <source>Passpreis „%1“ nicht lesbar: %2</source>
        <translation>Pass price “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>Tarif „%1“: Der Passpreis „%2“ ist keine Zahl; der Pass kostet nichts.</source>
        <translation>Tariff “%1”: the pass price “%2” is not a number; the pass costs nothing.</translation>
    </message>
    <message>
        <source>Gedrosselt: %1</source>
        <translation>Throttled: %1</translation>
    </message>
    <message>
        <source>Das Volumen des Passes (%1) ist verbraucht; die Verbindung ist bis zum nächsten Passtag gedrosselt.</source>
        <translation>The pass’s volume (%1) is used up; the connection is throttled until the next pass day.</translation>
    </message>
    <message>
        <source>Passtage nicht lesbar: der Pass wird neu berechnet</source>
        <translation>Pass days cannot be read: the pass is charged anew</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist nicht lesbar (nun „%2“); der laufende Passtag gilt als nicht begonnen, sein Pass wird noch einmal berechnet.</source>
        <translation>The file “%1” cannot be read (now “%2”); the current pass day counts as not begun, and its pass is charged again.</translation>
    </message>
    <message>
        <source>Passtage nicht gespeichert</source>
        <translation>Pass days not saved</translation>
    </message>
    <message>
        <source>Die Datei „%1“ lässt sich nicht schreiben; nach einem Neustart würde der Pass desselben Tages noch einmal berechnet.</source>
        <translation>The file “%1” cannot be written; after a restart the same day’s pass would be charged again.</translation>
    </message>
    <message>
        <source>Daten:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Daten: %1</source>
        <translation>Data: %1</translation>
    </message>
    <message>
        <source>%1 (%2 × %3 kB)</source>
        <translation>%1 (%2 × %3 kB)</translation>
    </message>
    <message>
        <source>Was kostet Geld?</source>
        <translation>What costs money?</translation>
    </message>
    <message>
        <source>Z&amp;eit (Einheiten nach Tarifbereichen)</source>
        <translation>T&amp;ime (units by tariff ranges)</translation>
    </message>
    <message>
        <source>&amp;Daten (je angefangenen Block)</source>
        <translation>&amp;Data (per started block)</translation>
    </message>
    <message>
        <source>&amp;beides</source>
        <translation>B&amp;oth</translation>
    </message>
    <message>
        <source>Bl&amp;ockgröße:</source>
        <translation>Bloc&amp;k size:</translation>
    </message>
    <message>
        <source>kB</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>&amp;Preis je Block:</source>
        <translation>&amp;Price per block:</translation>
    </message>
    <message>
        <source>Empfangen + Gesendet</source>
        <translation>Received + sent</translation>
    </message>
    <message>
        <source>das Größere</source>
        <translation>the larger</translation>
    </message>
    <message>
        <source>Kalendertag</source>
        <translation>Calendar day</translation>
    </message>
    <message>
        <source>24 Stunden ab der ersten Verbindung</source>
        <translation>24 hours from the first connection</translation>
    </message>
    <message>
        <source>Datenpreis</source>
        <translation>Data price</translation>
    </message>
    <message>
        <source>gedrosselt</source>
        <translation>throttled</translation>
    </message>
    <message>
        <source>Die Blockgröße ist eine Zahl von Kilobytes (1 kB = 1000 Bytes) aus ganzen Bytes, zum Beispiel 100 oder 1,5; 0 heißt: Daten kosten nichts.</source>
        <translation>The block size is a number of kilobytes (1 kB = 1000 bytes) of whole bytes, for example 100 or 1,5; 0 means data costs nothing.</translation>
    </message>
    <message>
        <source>Ein Block muss einen Betrag in %1 kosten, mit höchstens vier Stellen nach dem Komma, zum Beispiel 0,09.</source>
        <translation>A block must cost an amount in %1 with at most four digits after the comma, for example 0,09.</translation>
    </message>
    <message>
        <source>Der Pass muss einen Betrag in %1 kosten, mit höchstens vier Stellen nach dem Komma, zum Beispiel 1,99; 0 heißt: kein Pass.</source>
        <translation>The pass must cost an amount in %1 with at most four digits after the comma, for example 1,99; 0 means no pass.</translation>
    </message>
    <message>
        <source>Das enthaltene Volumen ist eine Zahl von Kilobytes (1 kB = 1000 Bytes) aus ganzen Bytes, zum Beispiel 1000000; 0 heißt: keines.</source>
        <translation>The included volume is a number of kilobytes (1 kB = 1000 bytes) of whole bytes, for example 1000000; 0 means none.</translation>
    </message>
    <message>
        <source>Daten</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>&amp;Blockgröße:</source>
        <translation>&amp;Block size:</translation>
    </message>
    <message>
        <source>&amp;Gezählt:</source>
        <translation>Co&amp;unted:</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Pa&amp;sspreis:</source>
        <translation>Pa&amp;ss price:</translation>
    </message>
    <message>
        <source>Enthal&amp;ten:</source>
        <translation>&amp;Included:</translation>
    </message>
    <message>
        <source>Gilt &amp;je:</source>
        <translation>&amp;Valid for:</translation>
    </message>
    <message>
        <source>Da&amp;nach:</source>
        <translation>Beyo&amp;nd:</translation>
    </message>
    <message>
        <source>Die Grundgebühr muss ein Betrag mit höchstens vier Nachkommastellen sein, z. B. 8,00 (leer: keine).</source>
        <translation>The base fee must be an amount with at most four decimals, e.g. 8.00 (empty: none).</translation>
    </message>
    <message>
        <source>Das Inklusivvolumen muss eine ganze Zahl von Megabyte über 0 sein, z. B. 500, 500 MB oder 5 GB (leer: keins).</source>
        <translation>The included volume must be a whole number of megabytes above 0, e.g. 500, 500 MB or 5 GB (empty: none).</translation>
    </message>
    <message>
        <source>Die Freiminuten müssen eine ganze Zahl zwischen 0 und 99999 sein.</source>
        <translation>The free minutes must be a whole number from 0 to 99999.</translation>
    </message>
    <message>
        <source>Das Volumen beim Anbieter muss eine ganze Zahl von Megabyte sein, z. B. 0, 750 oder 2 GB (leer: keins).</source>
        <translation>The provider's volume must be a whole number of megabytes, e.g. 0, 750 or 2 GB (empty: none).</translation>
    </message>
    <message>
        <source>Der Betrag beim Anbieter muss ein Betrag ab 0 sein, z. B. 12,34 (leer: keiner).</source>
        <translation>The provider's amount must be an amount of 0 or more, e.g. 12.34 (empty: none).</translation>
    </message>
    <message>
        <source>Ein Vertrag braucht einen Namen.</source>
        <translation>A contract needs a name.</translation>
    </message>
    <message>
        <source>Der Name eines Vertrags ist eine Zeile mit höchstens %1 Zeichen.</source>
        <translation>A contract's name is one line of at most %1 characters.</translation>
    </message>
    <message>
        <source>Einen Vertrag „%1“ gibt es schon.</source>
        <translation>There is a contract “%1” already.</translation>
    </message>
    <message>
        <source>Alle übrigen Verbindungen zählen schon im Vertrag „%1“. Ein Eintrag zählt nur in einem Vertrag: Haken Sie hier die Einträge dieses Vertrags an.</source>
        <translation>All other connections count in contract “%1” already. An entry counts in one contract only: tick this contract's entries here.</translation>
    </message>
    <message>
        <source>„%1“ zählt schon im Vertrag „%2“. Ein Eintrag zählt nur in einem Vertrag: Nehmen Sie ihn dort zuerst heraus.</source>
        <translation>“%1” counts in contract “%2” already. An entry counts in one contract only: untick it there first.</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>&amp;Grundgebühr:</source>
        <translation>&amp;Base fee:</translation>
    </message>
    <message>
        <source>&amp;Inklusivvolumen (MB):</source>
        <translation>&amp;Included volume (MB):</translation>
    </message>
    <message>
        <source>&amp;Freiminuten:</source>
        <translation>&amp;Free minutes:</translation>
    </message>
    <message>
        <source>Mit mehreren Verträgen: alle Einträge, die kein anderer Vertrag angehakt hat.</source>
        <translation>With several contracts: every entry no other contract has ticked.</translation>
    </message>
    <message>
        <source>Ve&amp;rtrag:</source>
        <translation>Con&amp;tract:</translation>
    </message>
    <message>
        <source>N&amp;eu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Umbenennen</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>%1 (im Vertrag „%2“)</source>
        <translation>%1 (in contract “%2”)</translation>
    </message>
    <message>
        <source>Ein Eintrag zählt nur in einem Vertrag.</source>
        <translation>An entry counts in one contract only.</translation>
    </message>
    <message>
        <source>Der Stand beim Anbieter kann nicht in der Zukunft liegen.</source>
        <translation>The provider's count cannot lie in the future.</translation>
    </message>
    <message>
        <source>Der letzte Vertrag kann nicht gelöscht werden.</source>
        <translation>The last contract cannot be deleted.</translation>
    </message>
    <message>
        <source>Den Vertrag „%1“ löschen? Das Protokoll bleibt, wie es ist.</source>
        <translation>Delete the contract “%1”? The log stays as it is.</translation>
    </message>
    <message>
        <source>Stand beim Anbieter</source>
        <translation>Provider's count</translation>
    </message>
    <message>
        <source>Zurü&amp;cksetzen</source>
        <translation>For&amp;get</translation>
    </message>
    <message>
        <source>Was Ihr Anbieter zu einem Zeitpunkt zählt: Die Zahlen dieses Zeitraums gehen davon aus und zählen weiter, was danach begann. Der nächste Zeitraum beginnt neu.</source>
        <translation>What your provider counts at a moment: this period's figures start from it and add what began later. The next period starts afresh.</translation>
    </message>
    <message>
        <source>&amp;Zeitpunkt:</source>
        <translation>A&amp;s of:</translation>
    </message>
    <message>
        <source>V&amp;olumen (MB):</source>
        <translation>Vo&amp;lume (MB):</translation>
    </message>
    <message>
        <source>&amp;Betrag:</source>
        <translation>Amo&amp;unt:</translation>
    </message>
    <message>
        <source>Ohne Stand beim Anbieter zählt der ganze Zeitraum, was gemessen wurde.</source>
        <translation>Without the provider's count the whole period counts what was metered.</translation>
    </message>
</context>
</TS>
