<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>pegu::FileAccess</name>
    <message>
        <source>ein Ordner</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>eine Pipe (FIFO)</source>
        <translation>a pipe (FIFO)</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>ein Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>something else</translation>
    </message>
    <message>
        <source>Die Datei ist keine gewöhnliche Datei, sondern %1.</source>
        <translation>The file is not a regular file but %1.</translation>
    </message>
    <message>
        <source>Die Datei ist mit %1 Bytes zu groß (höchstens %2 Bytes).</source>
        <translation>At %1 bytes the file is too large (at most %2 bytes).</translation>
    </message>
    <message>
        <source>Schreiben fehlgeschlagen</source>
        <translation>Writing failed</translation>
    </message>
    <message>
        <source>Sichern auf den Datenträger fehlgeschlagen</source>
        <translation>Flushing to the disk failed</translation>
    </message>
    <message>
        <source>Schließen fehlgeschlagen</source>
        <translation>Closing failed</translation>
    </message>
    <message>
        <source>Auf dem Gerät ist kein Speicherplatz mehr verfügbar</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Der zugewiesene Speicherplatz (Quota) ist überschritten</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Keine Berechtigung</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Die Operation ist nicht erlaubt</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Das Dateisystem ist nur lesbar</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Datei oder Verzeichnis nicht gefunden</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Ist kein Verzeichnis</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Ist ein Verzeichnis</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Die Datei existiert bereits</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Eingabe-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Dateiname zu lang</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Zu viele Ebenen aus symbolischen Links</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Zu viele offene Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Das Gerät oder die Ressource ist belegt</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>Ungültige Verknüpfung über Gerätegrenzen hinweg</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>Nicht genügend Hauptspeicher verfügbar</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Das Textsegment ist belegt</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>Systemfehler %1 (%2)</source>
        <translation>System error %1 (%2)</translation>
    </message>
    <message>
        <source>Lesen nicht möglich</source>
        <translation>Cannot read</translation>
    </message>
    <message>
        <source>Öffnen fehlgeschlagen</source>
        <translation>Opening failed</translation>
    </message>
    <message>
        <source>Lesen fehlgeschlagen</source>
        <translation>Reading failed</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 Bytes.</source>
        <translation>The file is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen</source>
        <translation>The folder %1 cannot be created</translation>
    </message>
    <message>
        <source>ein Verweis ohne Ende (%1)</source>
        <translation>a link without end (%1)</translation>
    </message>
    <message>
        <source>Anlegen der neuen Datei in %1 fehlgeschlagen</source>
        <translation>Creating the new file in %1 failed</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei, sondern %2, und wird nicht ersetzt.</source>
        <translation>%1 is not a regular file but %2, and is not replaced.</translation>
    </message>
    <message>
        <source>ein Verweis</source>
        <translation>a link</translation>
    </message>
    <message>
        <source>Ersetzen von %1 fehlgeschlagen</source>
        <translation>Replacing %1 failed</translation>
    </message>
    <message>
        <source>Umbenennen in %1 fehlgeschlagen</source>
        <translation>Renaming to %1 failed</translation>
    </message>
    <message>
        <source>Anlegen von %1 fehlgeschlagen</source>
        <translation>Creating %1 failed</translation>
    </message>
</context>
<context>
    <name>pegu::PlayerFile</name>
    <message>
        <source>Kein freier Name für eine Sicherungskopie.</source>
        <translation>No free name for a backup copy.</translation>
    </message>
    <message>
        <source>%1 ist %2 und lässt sich nicht beiseitelegen: %3</source>
        <translation>%1 is %2 and cannot be put aside: %3</translation>
    </message>
</context>
<context>
    <name>pegu::Services</name>
    <message>
        <source>Sample rate of %1 is too Low to play a tone of %2Hz</source>
        <translation>Sample rate of %1 is too Low to play a tone of %2Hz</translation>
    </message>
    <message>
        <source>© Die Pegu-Entwickler 2003/%1</source>
        <translation>© The Pegu developers 2003/%1</translation>
    </message>
    <message>
        <source> Vers. </source>
        <translation> Ver. </translation>
    </message>
    <message>
        <source>undefiniert</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source> Version </source>
        <translation> Version </translation>
    </message>
    <message>
        <source>System: </source>
        <translation>System: </translation>
    </message>
    <message>
        <source>Computer (Notebook): </source>
        <translation>Computer (notebook): </translation>
    </message>
    <message>
        <source>Computer (PC-System): </source>
        <translation>Computer (PC system): </translation>
    </message>
    <message>
        <source>Nutzungsbedingungen:</source>
        <translation>Terms of use:</translation>
    </message>
    <message>
        <source>Pegu ist freie Software. Sie dürfen das Spiel</source>
        <translation>Pegu is free software. You may share and</translation>
    </message>
    <message>
        <source>nach den Bedingungen der GNU General Public</source>
        <translation>change the game under the terms of the GNU</translation>
    </message>
    <message>
        <source>License, Version 3 oder später, weitergeben</source>
        <translation>General Public License, version 3 or any</translation>
    </message>
    <message>
        <source>und verändern.</source>
        <translation>later version.</translation>
    </message>
    <message>
        <source>Das Spiel wird ohne jede Gewährleistung</source>
        <translation>The game comes without any warranty,</translation>
    </message>
    <message>
        <source>bereitgestellt, so wie es ist.</source>
        <translation>as it is.</translation>
    </message>
    <message>
        <source>Es speichert nur die Spielstände in seiner</source>
        <translation>It keeps nothing but the games played in its</translation>
    </message>
    <message>
        <source>Spielerdatei und sendet nichts ins Internet,</source>
        <translation>player file and sends nothing to the internet</translation>
    </message>
    <message>
        <source>außer Sie starten selbst ein Internetupdate.</source>
        <translation>unless you start an internet update yourself.</translation>
    </message>
    <message>
        <source>Informationen und Nutzungsbedingungen zu </source>
        <translation>Information and terms of use of </translation>
    </message>
    <message>
        <source>Freie Software aus aller Welt, für alle Welt</source>
        <translation>Free software from all the world, for all the world</translation>
    </message>
</context>
<context>
    <name>pegu::StartUp</name>
    <message>
        <source>Das Programm läuft optimal bei einer DPI-Einstellung von &quot;96&quot;!<byte value="xd"/>
Ändern Sie die Einstellung, wie nachfolgend beschrieben und<byte value="xd"/>
starten sie anschließend Ihren Rechner sowie das Pogramm erneut!<byte value="xd"/>
(Rechtsklick auf dem Desktop - im Menü &quot;Eigenschaften&quot; - Reiter &quot;Einstellungen&quot; - Schalter &quot;Erweitert&quot; - dpi-einstellung)</source>
        <translation>The program works best at a DPI setting of &quot;96&quot;!<byte value="xd"/>
Change the setting as described below and<byte value="xd"/>
then restart your computer and the program!<byte value="xd"/>
(Right-click on the desktop - menu &quot;Properties&quot; - tab &quot;Settings&quot; - button &quot;Advanced&quot; - DPI setting)</translation>
    </message>
    <message>
        <source>Sie benötigen eine Bildschirmauflösung <byte value="xd"/>
von mindestens 1024 x 768 Bildpunkten!<byte value="xd"/>
Bitte ändern Sie diese in den Einstellungen der Systemsteuerung!</source>
        <translation>You need a screen resolution <byte value="xd"/>
of at least 1024 x 768 pixels!<byte value="xd"/>
Please change it in the settings of your desktop!</translation>
    </message>
    <message>
        <source>Programm wird nicht ausgeführt.%1%2%3</source>
        <translation>The program will not run.%1%2%3</translation>
    </message>
    <message>
        <source>Hallo</source>
        <translation>Hello</translation>
    </message>
    <message>
        <source>Bitte warten!</source>
        <translation>Please wait!</translation>
    </message>
</context>
<context>
    <name>pegu::TAboutWindow</name>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>pegu::TBirdWindow</name>
    <message>
        <source>Hallo!</source>
        <translation>Hello!</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ressourcenfehler!</source>
        <translation>Resource error!</translation>
    </message>
</context>
<context>
    <name>pegu::TBoardView</name>
    <message>
        <source>Spielfeld</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Spielfeld: die Pfeiltasten wählen ein Feld, Leertaste oder Eingabe wählt den Stein darauf oder springt auf das leere Feld.</source>
        <translation>Board: the arrow keys choose a square, Space or Enter selects the ball on it or jumps into the empty hole.</translation>
    </message>
    <message>
        <source>Kugel</source>
        <translation>ball</translation>
    </message>
    <message>
        <source>, gewählt</source>
        <translation>, selected</translation>
    </message>
    <message>
        <source>, kann springen</source>
        <translation>, can jump</translation>
    </message>
    <message>
        <source>leeres Feld</source>
        <translation>empty hole</translation>
    </message>
    <message>
        <source>, Sprungziel</source>
        <translation>, jump target</translation>
    </message>
    <message>
        <source>nicht im Spiel</source>
        <translation>not in play</translation>
    </message>
    <message>
        <source>Reihe %1, Spalte %2: %3</source>
        <translation>Row %1, column %2: %3</translation>
    </message>
</context>
<context>
    <name>pegu::TGameFlow</name>
    <message>
        <source>Punktbewertung:<byte value="xd"/>
gewonnen +%1 P.<byte value="xd"/>
zurückges.   -%2 P.<byte value="xd"/>
Tipps            -%3 P.<byte value="xd"/>
ausgelassen -%4 P.</source>
        <translation>Scoring:<byte value="xd"/>
won     +%1 pts<byte value="xd"/>
reset     -%2 pts<byte value="xd"/>
hints     -%3 pts<byte value="xd"/>
skipped -%4 pts</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>Punkte: %1</source>
        <translation>Points: %1</translation>
    </message>
    <message>
        <source>Steine: %1/%2</source>
        <translation>Balls: %1/%2</translation>
    </message>
    <message>
        <source>Tolle Leistung!..</source>
        <translation>Well done!..</translation>
    </message>
    <message>
        <source> Das Rätsel ist gelöst! Aber es kommen noch mehr!</source>
        <translation> The puzzle is solved! But there are more to come!</translation>
    </message>
    <message>
        <source>Spiel...</source>
        <translation>Game...</translation>
    </message>
    <message>
        <source> Oops! Es geht nicht weiter! Noch ein Versuch!</source>
        <translation> Oops! No move left! Try again!</translation>
    </message>
    <message>
        <source>Neustart...</source>
        <translation>New game...</translation>
    </message>
    <message>
        <source> Neustart:<byte value="xd"/>
Du beginnst von vorn.<byte value="xd"/>
Du hast 0 Punkte.<byte value="xd"/>
Du startest mit Level 1.</source>
        <translation> New game:<byte value="xd"/>
You start from the beginning.<byte value="xd"/>
You have 0 points.<byte value="xd"/>
You start at level 1.</translation>
    </message>
</context>
<context>
    <name>pegu::THighScores</name>
    <message>
        <source>Die Spielerdatei fasst höchstens %1 Einträge der Bestenliste.</source>
        <translation>The player file holds at most %1 high-score entries.</translation>
    </message>
</context>
<context>
    <name>pegu::THint</name>
    <message>
        <source> Das Lösen des Rätsels mit mehr als %1 Steinen hat zu viel Zeit gebraucht.</source>
        <translation> Solving the puzzle of more than %1 balls took too long.</translation>
    </message>
    <message>
        <source> Sorry! Die Position geht so nicht!</source>
        <translation> Sorry! This position cannot be solved!</translation>
    </message>
    <message>
        <source>Tipp!..</source>
        <translation>Hint!..</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
 Die Lösung wird angezeigt. Starte das Spiel neu!</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
 The solution is shown from the start. Start the level again!</translation>
    </message>
</context>
<context>
    <name>pegu::TInfoBox</name>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Internetupdate</source>
        <translation>Online &amp;update</translation>
    </message>
    <message>
        <source>Update über Internetverbindung</source>
        <translation>Update over the internet</translation>
    </message>
</context>
<context>
    <name>pegu::TMainWindow</name>
    <message>
        <source>Pegu - Brimels Solo Halma</source>
        <translation>Pegu - Brimel&apos;s Peg Solitaire</translation>
    </message>
    <message>
        <source> Sinn des Spieles ist es, durch Überspringen eines Steines,<byte value="xd"/>
 diesen aus dem Spiel zu nehmen. Es darf nur waagerecht oder<byte value="xd"/>
 senkrecht gesprungen werden. Klicke dazu auf den Stein,<byte value="xd"/>
 mit dem du einen anderen überspringen willst. Anschließend<byte value="xd"/>
 klicke auf das leere Feld, auf das du springen möchtest.<byte value="xd"/>
 Mit der richtigen Strategie wird so das Spielfeld bis auf<byte value="xd"/>
 einen Stein abgeräumt.<byte value="xd"/>
 Hast du das geschafft, kommst du zum nächsten Level.</source>
        <translation> The aim of the game is to take balls off the board by jumping<byte value="xd"/>
 over them. Jumps go only horizontally or vertically. Click<byte value="xd"/>
 the ball that is to jump over another one, then click the<byte value="xd"/>
 empty hole it is to land in.<byte value="xd"/>
 With the right strategy the board is cleared this way<byte value="xd"/>
 down to a single ball.<byte value="xd"/>
 Once you have done that, you go on to the next level.</translation>
    </message>
    <message>
        <source>&amp;Spieler       </source>
        <translation>&amp;Player        </translation>
    </message>
    <message>
        <source>&amp;Neustart   </source>
        <translation>&amp;New game </translation>
    </message>
    <message>
        <source>&amp;Bestenliste</source>
        <translation>&amp;High scores</translation>
    </message>
    <message>
        <source>&amp;Rücksetzen</source>
        <translation>&amp;Reset         </translation>
    </message>
    <message>
        <source>&amp;Tipp           </source>
        <translation>H&amp;int           </translation>
    </message>
    <message>
        <source>&amp;Auslassen</source>
        <translation>&amp;Skip           </translation>
    </message>
    <message>
        <source>B&amp;eenden     </source>
        <translation>&amp;Quit           </translation>
    </message>
    <message>
        <source>Einen anderen Spieler wählen oder einen neuen anlegen</source>
        <translation>Choose another player or make a new one</translation>
    </message>
    <message>
        <source>Von vorn beginnen, mit Level 1 und 0 Punkten</source>
        <translation>Start over, at level 1 with 0 points</translation>
    </message>
    <message>
        <source>Die fünf besten Ergebnisse zeigen</source>
        <translation>Show the five best results</translation>
    </message>
    <message>
        <source>Das Level von vorn beginnen; kostet Punkte</source>
        <translation>Start the level over; costs points</translation>
    </message>
    <message>
        <source>Eine Lösung vorführen; kostet Punkte</source>
        <translation>Show a solution; costs points</translation>
    </message>
    <message>
        <source>Dieses Level auslassen; kostet Punkte</source>
        <translation>Skip this level; costs points</translation>
    </message>
    <message>
        <source>Das Spiel beenden</source>
        <translation>Quit the game</translation>
    </message>
    <message>
        <source>Name des Spielers</source>
        <translation>The player&apos;s name</translation>
    </message>
    <message>
        <source>Level des Spielers</source>
        <translation>The player&apos;s level</translation>
    </message>
    <message>
        <source>Punkte des Spielers</source>
        <translation>The player&apos;s points</translation>
    </message>
    <message>
        <source>Steine auf dem Brett und zu Beginn des Levels</source>
        <translation>Balls on the board and at the start of the level</translation>
    </message>
    <message>
        <source>Punkte für ein gelöstes Level und die Abzüge</source>
        <translation>Points for a solved level, and what is taken off</translation>
    </message>
    <message>
        <source> Tasten: Rücktaste oder Strg+Z Zug zurück, M Ton aus/an, Alt+Buchstabe Knopf</source>
        <translation> Keys: Backspace or Ctrl+Z take back, M sound off/on, Alt+letter a button</translation>
    </message>
</context>
<context>
    <name>pegu::TMessageWindow</name>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Frage:</source>
        <translation>Question:</translation>
    </message>
</context>
<context>
    <name>pegu::TPlayerList</name>
    <message>
        <source>Der Name &quot;%1&quot; lässt sich in der Spielerdatei nicht speichern.</source>
        <translation>The name &quot;%1&quot; cannot be stored in the player file.</translation>
    </message>
    <message>
        <source>Die Spielerdatei fasst höchstens %1 Spieler.</source>
        <translation>The player file holds at most %1 players.</translation>
    </message>
</context>
<context>
    <name>pegu::TPlayerStore</name>
    <message>
        <source>Fehler beim Laden... Bitte prüfen!</source>
        <translation>Error while loading... Please check!</translation>
    </message>
    <message>
        <source>Kein freier Name für eine Sicherungskopie.</source>
        <translation>No free name for a backup copy.</translation>
    </message>
    <message>
        <source>Die Spielerdatei ließ sich nicht lesen und auch nicht als Sicherungskopie beiseitelegen:<byte value="xd"/>
%1<byte value="xd"/>
%2<byte value="xd"/>
</source>
        <translation>The player file could not be read, nor be put aside as a backup copy:<byte value="xd"/>
%1<byte value="xd"/>
%2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Die Spielerdatei wurde beim Laden repariert; eine Sicherungskopie ließ sich nicht anlegen:<byte value="xd"/>
%1<byte value="xd"/>
%2<byte value="xd"/>
</source>
        <translation>The player file was repaired while loading; a backup copy could not be made:<byte value="xd"/>
%1<byte value="xd"/>
%2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Damit nichts verloren geht, bleibt sie unverändert. Gespeichert wird stattdessen in:<byte value="xd"/>
%1</source>
        <translation>So that nothing is lost, it stays as it is. The game is saved instead in:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Damit nichts verloren geht, bleibt sie unverändert, bis sich eine Sicherungskopie anlegen lässt; bis dahin wird nicht gespeichert.</source>
        <translation>So that nothing is lost, it stays as it is until a backup copy can be made; until then nothing is saved.</translation>
    </message>
    <message>
        <source>Die Spielerdatei konnte nicht gespeichert werden:<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>The player file could not be saved:<byte value="xd"/>
%1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die Datei wurde von außen geändert, und für den eigenen Spielstand ist daneben kein Name mehr frei.</source>
        <translation>The file was changed from outside, and there is no free name left beside it for this window&apos;s progress.</translation>
    </message>
    <message>
        <source>Die Spielerdatei wurde inzwischen von außen geändert, etwa von einem zweiten laufenden Pegu:<byte value="xd"/>
%1<byte value="xd"/>
Sie wird nicht überschrieben, damit nichts davon verloren geht. Der Spielstand dieses Fensters wurde daneben gespeichert:<byte value="xd"/>
%2</source>
        <translation>The player file has been changed from outside meanwhile, perhaps by a second running Pegu:<byte value="xd"/>
%1<byte value="xd"/>
It is not overwritten, so that nothing of it is lost. The progress of this window was saved beside it:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die Spielerdatei wird nicht überschrieben, weil sich keine Sicherungskopie davon anlegen ließ:<byte value="xd"/>
%1<byte value="xd"/>
%2<byte value="xd"/>
Gespeichert wird stattdessen in:<byte value="xd"/>
%3</source>
        <translation>The player file is not overwritten, since no backup copy of it could be made:<byte value="xd"/>
%1<byte value="xd"/>
%2<byte value="xd"/>
The game is saved instead in:<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Ohne Sicherungskopie wird sie nicht überschrieben, und diese ließ sich nicht anlegen: %1</source>
        <translation>Without a backup copy it is not overwritten, and that could not be made: %1</translation>
    </message>
</context>
<context>
    <name>pegu::TPlayersForm</name>
    <message>
        <source>Wähle Spieler...</source>
        <translation>Choose a player...</translation>
    </message>
    <message>
        <source>Wähle einen Spieler oder gib den Namen ein:</source>
        <translation>Choose a player or type the name:</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Delete the selected player</source>
        <translation>Delete the selected player</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Select this player</source>
        <translation>Select this player</translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Do not select any player</source>
        <translation>Do not select any player</translation>
    </message>
    <message>
        <source>Hinweis: Der gegenwärtige Spieler kann nicht gelöscht werden</source>
        <translation>Note: the current player cannot be deleted</translation>
    </message>
    <message>
        <source>Hinweis: Dieser Name enthält Zeichen, die nicht gespeichert werden können</source>
        <translation>Note: this name holds characters that cannot be saved</translation>
    </message>
    <message>
        <source>Hinweis: Es gibt schon 255 Spieler. Bitte zuerst einen löschen</source>
        <translation>Note: there are 255 players already. Please delete one first</translation>
    </message>
</context>
<context>
    <name>pegu::TScoreSheet</name>
    <message>
        <source>Namen</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Top 5 der Besten mit dem höchsten Punkten:-</source>
        <translation>Top 5 of all time, by points:-</translation>
    </message>
    <message>
        <source>Top 5 der aktuellen Bestenliste:-</source>
        <translation>Top 5 of the current players:-</translation>
    </message>
</context>
<context>
    <name>pegu::TScoresForm</name>
    <message>
        <source>High Scores...</source>
        <translation>High Scores...</translation>
    </message>
    <message>
        <source>Bestenliste</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>pegu::TShadedDialog</name>
    <message>
        <source>Informationen zu %1 Version %2</source>
        <translation>About %1 version %2</translation>
    </message>
    <message>
        <source>ESC - Schließen</source>
        <translation>ESC - Close</translation>
    </message>
</context>
<context>
    <name>pegu::TTitleBar</name>
    <message>
        <source>Spielregeln</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Über Pegu</source>
        <translation>About Pegu</translation>
    </message>
    <message>
        <source>Minimieren</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>pegu::TUpdateWindow</name>
    <message>
        <source>Ungültige Kategorie.</source>
        <translation>Invalid category.</translation>
    </message>
    <message>
        <source>Es kann zur Zeit keine Verbindung<byte value="xd"/>
zum Internet hergestellt werden.<byte value="xd"/>
Prüfen sie die Ursachen<byte value="xd"/>
und versuchen Sie es erneut!</source>
        <translation>No connection to the internet<byte value="xd"/>
can be made at the moment.<byte value="xd"/>
Check the causes<byte value="xd"/>
and try again!</translation>
    </message>
    <message>
        <source>Es steht keine Information über eine aktuellere%sVersion als diese (%s) zur Verfügung.</source>
        <translation>There is no information about a newer%sversion than this one (%s).</translation>
    </message>
    <message>
        <source>Es steht keine aktuellere Version als diese (%s) zur Verfügung.</source>
        <translation>There is no newer version than this one (%s).</translation>
    </message>
    <message>
        <source>Abbruch durch Benutzer</source>
        <translation>Cancelled by the user</translation>
    </message>
    <message>
        <source>Bitte warten!<byte value="xd"/>
Prüfe auf neue Version ...</source>
        <translation>Please wait!<byte value="xd"/>
Checking for a new version ...</translation>
    </message>
    <message>
        <source>Neuere Version %s gefunden.%sDownload wird gestartet...</source>
        <translation>Newer version %s found.%sStarting the download...</translation>
    </message>
    <message>
        <source>Die Adresse des Update-Servers ist ungültig<byte value="xd"/>
oder nicht sicher (erlaubt ist nur HTTPS).</source>
        <translation>The address of the update server is invalid<byte value="xd"/>
or not secure (only HTTPS is allowed).</translation>
    </message>
    <message>
        <source>Die Versionsinformation enthält keine gültige Prüfsumme.<byte value="xd"/>
Das Update wird nicht geladen.</source>
        <translation>The version information holds no valid checksum.<byte value="xd"/>
The update is not downloaded.</translation>
    </message>
    <message>
        <source>Die geladene Datei stimmt nicht mit ihrer Prüfsumme überein<byte value="xd"/>
und wurde gelöscht. Bitte versuchen Sie es später erneut.</source>
        <translation>The downloaded file does not match its checksum<byte value="xd"/>
and has been deleted. Please try again later.</translation>
    </message>
    <message>
        <source>Der Update-Server antwortet nicht rechtzeitig.<byte value="xd"/>
Bitte versuchen Sie es später erneut.</source>
        <translation>The update server does not answer in time.<byte value="xd"/>
Please try again later.</translation>
    </message>
    <message>
        <source>Die Versionsinformation des Servers ist zu groß<byte value="xd"/>
und wurde nicht gelesen.</source>
        <translation>The server&apos;s version information is too large<byte value="xd"/>
and was not read.</translation>
    </message>
    <message>
        <source>Der Download wurde wegen Zeitüberschreitung abgebrochen.<byte value="xd"/>
Bitte versuchen Sie es später erneut.</source>
        <translation>The download was cancelled because it took too long.<byte value="xd"/>
Please try again later.</translation>
    </message>
    <message>
        <source>Die angebotene Datei ist größer als 256 MB<byte value="xd"/>
und wurde nicht geladen.</source>
        <translation>The file offered is larger than 256 MB<byte value="xd"/>
and was not downloaded.</translation>
    </message>
    <message>
        <source>Im temporären Ordner ist nicht genug Platz<byte value="xd"/>
für die neue Version. Der Download wurde abgebrochen.</source>
        <translation>There is not enough room in the temporary folder<byte value="xd"/>
for the new version. The download was cancelled.</translation>
    </message>
    <message>
        <source>Die neue Version konnte im temporären Ordner<byte value="xd"/>
nicht gespeichert werden. Der Download wurde abgebrochen.</source>
        <translation>The new version could not be saved in the<byte value="xd"/>
temporary folder. The download was cancelled.</translation>
    </message>
    <message>
        <source>Der Download der neuen Version ist fehlgeschlagen.<byte value="xd"/>
Bitte versuchen Sie es später erneut.</source>
        <translation>The download of the new version failed.<byte value="xd"/>
Please try again later.</translation>
    </message>
    <message>
        <source>Internetupdate</source>
        <translation>Online update</translation>
    </message>
    <message>
        <source>Download Version %s erfolgreich ausgeführt.%sInstallation starten?</source>
        <translation>Version %s downloaded successfully.%sStart the installation?</translation>
    </message>
</context>
</TS>
