<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>Tarifwacht</name>
    <message numerus="yes">
        <source> (noch %n Tage)</source>
        <translation>
            <numerusform> (noch %n Tag)</numerusform>
            <numerusform> (noch %n Tage)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Einheiten</source>
        <translation>
            <numerusform>%n Einheit</numerusform>
            <numerusform>%n Einheiten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Die Verbindung wird in %n Sekunden getrennt.</source>
        <translation>
            <numerusform>Die Verbindung wird in %n Sekunde getrennt.</numerusform>
            <numerusform>Die Verbindung wird in %n Sekunden getrennt.</numerusform>
        </translation>
    </message>
</context>
</TS>
