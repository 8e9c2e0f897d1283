<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>%1 was developed with the Qt framework %2.
Qt is licensed under the GNU Lesser General Public License (LGPL) version 3.</source>
        <translation>%1 is ontwikkeld met het Qt-framework %2.
Qt valt onder de GNU Lesser General Public License (LGPL) versie 3.</translation>
    </message>
    <message>
        <source>This application is based in part on the work of the Qwt project.
The source code of Qwt can be found at %1.</source>
        <translation>Deze toepassing is deels gebaseerd op het werk van het Qwt-project.
De broncode van Qwt is te vinden op %1.</translation>
    </message>
    <message>
        <source>Copyright %1 %2. All rights reserved.</source>
        <translation>Copyright %1 %2. Alle rechten voorbehouden.</translation>
    </message>
    <message>
        <source>This software is supplied by %1 &quot;as is&quot;, without warranties of any kind, express or implied. In no event shall %1 be liable for any damages arising from the use of this software.</source>
        <translation>Deze software wordt door %1 geleverd &quot;zoals ze is&quot;, zonder enige uitdrukkelijke of stilzwijgende garantie. %1 is in geen geval aansprakelijk voor schade die voortvloeit uit het gebruik van deze software.</translation>
    </message>
    <message>
        <source>The source code of the LGPL-licensed parts can be obtained from your distributor.</source>
        <translation>De broncode van de onderdelen onder de LGPL-licentie is verkrijgbaar bij uw leverancier.</translation>
    </message>
    <message>
        <source>The licence texts belong in a &quot;licenses&quot; folder of this application, but none was found.</source>
        <translation>De licentieteksten horen in een map &quot;licenses&quot; van deze toepassing, maar die is niet gevonden.</translation>
    </message>
    <message>
        <source>Copies of these licences and of this application&apos;s own terms are in the folder %1.</source>
        <translation>Kopieën van deze licenties en van de eigen voorwaarden van deze toepassing staan in de map %1.</translation>
    </message>
    <message>
        <source>%1 version %2</source>
        <translation>%1 versie %2</translation>
    </message>
</context>
<context>
    <name>BuiltInSimulator</name>
    <message>
        <source>No scenario named &quot;%1&quot;.</source>
        <translation>Geen scenario met de naam &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>BusMonitorWindow</name>
    <message>
        <source>Bus monitor</source>
        <translation>Busmonitor</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Freeze the table; exchanges keep being counted and appear on resume</source>
        <translation>Tabel bevriezen; uitwisselingen worden verder geteld en verschijnen bij hervatten</translation>
    </message>
    <message>
        <source>Auto-scroll</source>
        <translation>Automatisch scrollen</translation>
    </message>
    <message>
        <source>PXU:</source>
        <translation>PXU:</translation>
    </message>
    <message>
        <source>Outcome:</source>
        <translation>Resultaat:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Save table...</source>
        <translation>Tabel opslaan...</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Reset statistics</source>
        <translation>Statistieken wissen</translation>
    </message>
    <message>
        <source>Save statistics...</source>
        <translation>Statistieken opslaan...</translation>
    </message>
    <message>
        <source>Decode a frame</source>
        <translation>Frame decoderen</translation>
    </message>
    <message>
        <source>Hex bytes:</source>
        <translation>Hex-bytes:</translation>
    </message>
    <message>
        <source>Paste a frame, e.g. 01 30 35 73 78 30 33 ... 04</source>
        <translation>Plak een frame, bv. 01 30 35 73 78 30 33 ... 04</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Tekst:</translation>
    </message>
    <message>
        <source>Meaning:</source>
        <translation>Betekenis:</translation>
    </message>
    <message>
        <source>Check:</source>
        <translation>Controle:</translation>
    </message>
    <message>
        <source>Poll cycle: %1 ms    Bus load: %2 %    Exchanges: %3</source>
        <translation>Pollcyclus: %1 ms    Busbelasting: %2 %    Uitwisselingen: %3</translation>
    </message>
    <message>
        <source>All outcomes</source>
        <translation>Alle resultaten</translation>
    </message>
    <message>
        <source>Problems only</source>
        <translation>Alleen problemen</translation>
    </message>
    <message>
        <source>%1 of %2 lines shown (at most %3 kept)</source>
        <translation>%1 van %2 regels getoond (hoogstens %3 bewaard)</translation>
    </message>
    <message>
        <source>%1 older lines dropped</source>
        <translation>%1 oudere regels verwijderd</translation>
    </message>
    <message>
        <source>paused, %1 lines waiting</source>
        <translation>gepauzeerd, %1 regels wachten</translation>
    </message>
    <message>
        <source>%1 exchanges lost: the monitor fell behind the bus</source>
        <translation>%1 uitwisselingen verloren: de monitor liep achter op de bus</translation>
    </message>
    <message>
        <source>not recording</source>
        <translation>registratie gestopt</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
    </message>
    <message>
        <source>Save exchanges</source>
        <translation>Uitwisselingen opslaan</translation>
    </message>
    <message>
        <source>Save statistics</source>
        <translation>Statistieken opslaan</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-bestanden (*.csv)</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>Het bestand %1 kon niet worden geschreven: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Not hex bytes: type pairs of hex digits, such as 01 46 45 04.</source>
        <translation>Geen hex-bytes: typ paren hexadecimale cijfers, zoals 01 46 45 04.</translation>
    </message>
    <message>
        <source>All PXUs</source>
        <translation>Alle PXU&apos;s</translation>
    </message>
    <message>
        <source>statistics saved to %1</source>
        <translation>statistieken opgeslagen in %1</translation>
    </message>
    <message numerus="yes">
        <source>%n lines saved to %1</source>
        <translation>
            <numerusform>%n regel opgeslagen in %1</numerusform>
            <numerusform>%n regels opgeslagen in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Copy hex</source>
        <translation>Hex kopiëren</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>Decoderen</translation>
    </message>
    <message>
        <source>Show only PXU %1</source>
        <translation>Alleen PXU %1 tonen</translation>
    </message>
</context>
<context>
    <name>CommandLineOptions</name>
    <message>
        <source>Service tool for PXU loop drivers on an RS-485 bus.</source>
        <translation>Serviceprogramma voor PXU-lusdrivers op een RS-485-bus.</translation>
    </message>
    <message>
        <source>Lists the options.</source>
        <translation>Toont de opties.</translation>
    </message>
    <message>
        <source>Uses the serial port &lt;name&gt; for this run instead of the stored one.</source>
        <translation>Gebruikt de seriële poort &lt;name&gt; voor deze sessie in plaats van de opgeslagen poort.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>naam</translation>
    </message>
    <message>
        <source>Runs on the built-in simulated bus, with the given scenario (a scenario file or the name of a built-in scenario) or the demo bus.</source>
        <translation>Draait op de ingebouwde gesimuleerde bus, met het opgegeven scenario (een scenariobestand of de naam van een ingebouwd scenario) of de demobus.</translation>
    </message>
    <message>
        <source>Scenario of --simulate.</source>
        <translation>Scenario van --simulate.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Onverwacht argument: %1</translation>
    </message>
    <message>
        <source>--port needs a port name.</source>
        <translation>--port vereist een poortnaam.</translation>
    </message>
    <message>
        <source>--port and --simulate cannot be used together.</source>
        <translation>--port en --simulate kunnen niet samen worden gebruikt.</translation>
    </message>
    <message>
        <source>Shows the name and version of the program.</source>
        <translation>Toont de naam en versie van het programma.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>bestand</translation>
    </message>
    <message>
        <source>--open-log needs a file name.</source>
        <translation>--open-log heeft een bestandsnaam nodig.</translation>
    </message>
    <message>
        <source>Shows the data log &lt;file&gt; in the log viewer alone, without the bus.</source>
        <translation>Toont het datalogboek &lt;file&gt; alleen in de logviewer, zonder de bus.</translation>
    </message>
</context>
<context>
    <name>DisconnectNotice</name>
    <message>
        <source>Dismiss</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 om %2</translation>
    </message>
    <message>
        <source>PXU&apos;s disconnected: %1</source>
        <translation>PXU&apos;s losgekoppeld: %1</translation>
    </message>
</context>
<context>
    <name>DisconnectSecondaryPortDialog</name>
    <message>
        <source>Attention</source>
        <translation>Let op</translation>
    </message>
    <message>
        <source>Disconnect the secondary port when locating earth leakage.</source>
        <translation>Koppel de secundaire poort los bij het lokaliseren van aardlekkage.</translation>
    </message>
</context>
<context>
    <name>ExchangeDecoder</name>
    <message>
        <source>fault output</source>
        <translation>storingsuitgang</translation>
    </message>
    <message>
        <source>earth leakage</source>
        <translation>aardlek</translation>
    </message>
    <message>
        <source>earth open</source>
        <translation>aarde open</translation>
    </message>
    <message>
        <source>service mode start</source>
        <translation>start in servicemodus</translation>
    </message>
    <message>
        <source>amplifier detection</source>
        <translation>versterkerdetectie</translation>
    </message>
    <message>
        <source>none</source>
        <translation>geen</translation>
    </message>
    <message>
        <source>off</source>
        <translation>uit</translation>
    </message>
    <message>
        <source>mute on</source>
        <translation>gedempt</translation>
    </message>
    <message>
        <source>mute off</source>
        <translation>niet gedempt</translation>
    </message>
    <message>
        <source>%1 characters, expected %2</source>
        <translation>%1 tekens, %2 verwacht</translation>
    </message>
    <message>
        <source>unexpected data &quot;%1&quot;</source>
        <translation>onverwachte gegevens &quot;%1&quot;</translation>
    </message>
    <message>
        <source>value &quot;%1&quot; cannot be read</source>
        <translation>waarde &quot;%1&quot; onleesbaar</translation>
    </message>
    <message>
        <source>Name change</source>
        <translation>Naamwijziging</translation>
    </message>
    <message>
        <source>OBX count change</source>
        <translation>Wijziging aantal OBX&apos;en</translation>
    </message>
    <message>
        <source>OBX count %1</source>
        <translation>aantal OBX&apos;en %1</translation>
    </message>
    <message>
        <source>Flags change</source>
        <translation>Wijziging vlaggen</translation>
    </message>
    <message>
        <source>flags %1</source>
        <translation>vlaggen %1</translation>
    </message>
    <message>
        <source>Mute change</source>
        <translation>Wijziging demping</translation>
    </message>
    <message>
        <source>Open detection delay change</source>
        <translation>Wijziging vertraging onderbrekingsdetectie</translation>
    </message>
    <message>
        <source>open detection delay %1</source>
        <translation>vertraging onderbrekingsdetectie %1</translation>
    </message>
    <message>
        <source>change %1</source>
        <translation>wijziging %1</translation>
    </message>
    <message>
        <source>OBX reset</source>
        <translation>OBX-reset</translation>
    </message>
    <message>
        <source>PXU reset</source>
        <translation>PXU-reset</translation>
    </message>
    <message>
        <source>Factory reset</source>
        <translation>Fabrieksreset</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Servicemodus</translation>
    </message>
    <message>
        <source>action &quot;%1&quot;</source>
        <translation>actie &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Firmware request</source>
        <translation>Firmwareverzoek</translation>
    </message>
    <message>
        <source>Name request</source>
        <translation>Naamverzoek</translation>
    </message>
    <message>
        <source>request %1</source>
        <translation>verzoek %1</translation>
    </message>
    <message>
        <source>Status request</source>
        <translation>Statusverzoek</translation>
    </message>
    <message>
        <source>Settings request</source>
        <translation>Instellingenverzoek</translation>
    </message>
    <message>
        <source>End of write</source>
        <translation>Einde schrijven</translation>
    </message>
    <message>
        <source>execute %1</source>
        <translation>uitvoering %1</translation>
    </message>
    <message>
        <source>command group &quot;%1&quot;</source>
        <translation>commandogroep &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>geen adres</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>Peiling</translation>
    </message>
    <message>
        <source>no command after the address</source>
        <translation>geen commando na het adres</translation>
    </message>
    <message>
        <source>every PXU</source>
        <translation>alle PXU&apos;s</translation>
    </message>
    <message>
        <source>Status reply</source>
        <translation>Statusantwoord</translation>
    </message>
    <message>
        <source>fields that are not hex digits</source>
        <translation>velden zonder hexadecimale cijfers</translation>
    </message>
    <message>
        <source>%1, loop %2, earth %3, amplifier %4, primary %5, secondary %6</source>
        <translation>%1, lus %2, aarde %3, versterker %4, primair %5, secundair %6</translation>
    </message>
    <message>
        <source>Settings reply</source>
        <translation>Instellingenantwoord</translation>
    </message>
    <message>
        <source>name %1, %2, OBX count %3, flags %4, open detection delay %5</source>
        <translation>naam %1, %2, aantal OBX&apos;en %3, vlaggen %4, vertraging onderbrekingsdetectie %5</translation>
    </message>
    <message>
        <source>Firmware reply</source>
        <translation>Firmwareantwoord</translation>
    </message>
    <message>
        <source>Name reply</source>
        <translation>Naamantwoord</translation>
    </message>
    <message>
        <source>too short</source>
        <translation>te kort</translation>
    </message>
    <message>
        <source>the text does not decode</source>
        <translation>tekst niet te decoderen</translation>
    </message>
    <message>
        <source>Write result</source>
        <translation>Schrijfresultaat</translation>
    </message>
    <message>
        <source>no result code</source>
        <translation>geen resultaatcode</translation>
    </message>
    <message>
        <source>code %1: stored</source>
        <translation>code %1: opgeslagen</translation>
    </message>
    <message>
        <source>code %1: refused</source>
        <translation>code %1: geweigerd</translation>
    </message>
    <message>
        <source>unknown reply header &quot;%1&quot;</source>
        <translation>onbekende antwoordkop &quot;%1&quot;</translation>
    </message>
    <message>
        <source>check digits %1, expected %2</source>
        <translation>controlecijfers %1, verwacht %2</translation>
    </message>
    <message>
        <source>no end byte</source>
        <translation>geen eindbyte</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>geaccepteerd</translation>
    </message>
    <message>
        <source>NAK</source>
        <translation>NAK</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>geweigerd</translation>
    </message>
    <message>
        <source>no start byte</source>
        <translation>geen startbyte</translation>
    </message>
    <message>
        <source>no bytes</source>
        <translation>geen bytes</translation>
    </message>
    <message>
        <source>noise before the start: %1</source>
        <translation>ruis voor het begin: %1</translation>
    </message>
    <message>
        <source>followed by %1</source>
        <translation>gevolgd door %1</translation>
    </message>
    <message>
        <source>Text reply</source>
        <translation>Tekstantwoord</translation>
    </message>
</context>
<context>
    <name>ExchangeLogModel</name>
    <message>
        <source>request</source>
        <translation>verzoek</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>fout</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>aanvaard</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>geweigerd</translation>
    </message>
    <message>
        <source>bad check</source>
        <translation>foute controle</translation>
    </message>
    <message>
        <source>wrong address</source>
        <translation>verkeerd adres</translation>
    </message>
    <message>
        <source>wrong kind</source>
        <translation>verkeerd soort</translation>
    </message>
    <message>
        <source>implausible</source>
        <translation>onwaarschijnlijk</translation>
    </message>
    <message>
        <source>time-out</source>
        <translation>time-out</translation>
    </message>
    <message>
        <source>no reply expected</source>
        <translation>geen antwoord verwacht</translation>
    </message>
    <message>
        <source>retry %1</source>
        <translation>herhaling %1</translation>
    </message>
    <message>
        <source>not a frame</source>
        <translation>geen frame</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>reply</source>
        <translation>antwoord</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richting</translation>
    </message>
    <message>
        <source>PXU</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Betekenis</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Controle</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latentie (ms)</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultaat</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>onderbroken</translation>
    </message>
    <message>
        <source>unconfirmed</source>
        <translation>onbevestigd</translation>
    </message>
    <message>
        <source>late reply</source>
        <translation>laat antwoord</translation>
    </message>
</context>
<context>
    <name>FileLogger</name>
    <message>
        <source>Device Id</source>
        <translation>Apparaat-ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation>Primaire poort (V)</translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation>Primaire poort (mA)</translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation>Secundaire poort (V)</translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation>Secundaire poort (mA)</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Aarde</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Versterker</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Tijdstempel</translation>
    </message>
</context>
<context>
    <name>ImportExportDeviceSettings</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Apparaatnaam</translation>
    </message>
    <message>
        <source>General Fault Output</source>
        <translation>Algemene storingsuitgang</translation>
    </message>
    <message>
        <source>Open Detection</source>
        <translation>Onderbrekingsdetectie</translation>
    </message>
    <message>
        <source>Open Detection Delay</source>
        <translation>Vertraging onderbrekingsdetectie</translation>
    </message>
    <message>
        <source>Earth Leakage Detection</source>
        <translation>Aardlekdetectie</translation>
    </message>
    <message>
        <source>Earth Wire Open Detection</source>
        <translation>Detectie onderbroken aardedraad</translation>
    </message>
    <message>
        <source>Start In Service Mode</source>
        <translation>Starten in servicemodus</translation>
    </message>
    <message>
        <source>Amplifier Detection</source>
        <translation>Versterkerdetectie</translation>
    </message>
    <message>
        <source>Number of OBX&apos;s</source>
        <translation>Aantal OBX&apos;en</translation>
    </message>
    <message>
        <source>Firmware Id</source>
        <translation>Firmware-ID</translation>
    </message>
    <message>
        <source>Generated by Pelorin Dezivid.</source>
        <translation>Gegenereerd door Pelorin Dezivid.</translation>
    </message>
    <message>
        <source>PXU %1 (line %2)</source>
        <translation>PXU %1 (regel %2)</translation>
    </message>
    <message>
        <source>PXU %1 refused the settings (code %2).</source>
        <translation>PXU %1 heeft de instellingen geweigerd (code %2).</translation>
    </message>
    <message>
        <source>No PXU is on the bus.</source>
        <translation>Er is geen PXU op de bus.</translation>
    </message>
    <message>
        <source>Nothing was written; the first problem is in %1.</source>
        <translation>Er is niets geschreven; het eerste probleem staat in %1.</translation>
    </message>
    <message>
        <source>Nothing was written: %1.</source>
        <translation>Er is niets geschreven: %1.</translation>
    </message>
    <message>
        <source>Nothing was written: no line of the file is for a PXU on the bus.</source>
        <translation>Er is niets geschreven: geen regel van het bestand is voor een PXU op de bus.</translation>
    </message>
    <message>
        <source>No acknowledgement from PXU %1; the settings may not be stored.</source>
        <translation>Geen bevestiging van PXU %1; de instellingen zijn mogelijk niet opgeslagen.</translation>
    </message>
    <message>
        <source>Not on the bus, not written: %1.</source>
        <translation>Niet op de bus, niet geschreven: %1.</translation>
    </message>
    <message>
        <source>No line in the file for PXU %1: not changed.</source>
        <translation>Geen regel in het bestand voor PXU %1: niet gewijzigd.</translation>
    </message>
    <message>
        <source>Not found during this visit: PXU %1</source>
        <translation>Niet gevonden tijdens dit bezoek: PXU %1</translation>
    </message>
</context>
<context>
    <name>LinkStatisticsModel</name>
    <message>
        <source>Bus</source>
        <translation>Bus</translation>
    </message>
    <message>
        <source>PXU</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Verzoeken</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Antwoorden</translation>
    </message>
    <message>
        <source>Time-outs</source>
        <translation>Time-outs</translation>
    </message>
    <message>
        <source>Bad checks</source>
        <translation>Foute controles</translation>
    </message>
    <message>
        <source>Refusals</source>
        <translation>Weigeringen</translation>
    </message>
    <message>
        <source>Retries</source>
        <translation>Herhalingen</translation>
    </message>
    <message>
        <source>Implausible</source>
        <translation>Onwaarschijnlijk</translation>
    </message>
    <message>
        <source>Wrong address</source>
        <translation>Verkeerd adres</translation>
    </message>
    <message>
        <source>Wrong kind</source>
        <translation>Verkeerd soort</translation>
    </message>
    <message>
        <source>Min (ms)</source>
        <translation>Min (ms)</translation>
    </message>
    <message>
        <source>Mean (ms)</source>
        <translation>Gemiddeld (ms)</translation>
    </message>
    <message>
        <source>P95 (ms)</source>
        <translation>P95 (ms)</translation>
    </message>
    <message>
        <source>Max (ms)</source>
        <translation>Max (ms)</translation>
    </message>
    <message>
        <source>Poll cycle (ms)</source>
        <translation>Pollcyclus (ms)</translation>
    </message>
    <message>
        <source>Bus load (%)</source>
        <translation>Busbelasting (%)</translation>
    </message>
</context>
<context>
    <name>LogCursorReadout</name>
    <message>
        <source>PXU</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Aarde</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Versterker</translation>
    </message>
    <message>
        <source>Primary V</source>
        <translation>Primair V</translation>
    </message>
    <message>
        <source>Primary mA</source>
        <translation>Primair mA</translation>
    </message>
    <message>
        <source>Secondary V</source>
        <translation>Secundair V</translation>
    </message>
    <message>
        <source>Secondary mA</source>
        <translation>Secundair mA</translation>
    </message>
    <message>
        <source>Row time</source>
        <translation>Regeltijd</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kortsluiting</translation>
    </message>
    <message>
        <source>no row</source>
        <translation>geen regel</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Losgekoppeld</translation>
    </message>
    <message>
        <source>B − A</source>
        <translation>B − A</translation>
    </message>
</context>
<context>
    <name>LogEventModel</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 u %2 min</translation>
    </message>
    <message>
        <source>State: %1 → %2</source>
        <translation>Status: %1 → %2</translation>
    </message>
    <message>
        <source>Loop: %1 → %2</source>
        <translation>Lus: %1 → %2</translation>
    </message>
    <message>
        <source>Earth: %1 → %2</source>
        <translation>Aarde: %1 → %2</translation>
    </message>
    <message>
        <source>Amplifier: %1 → %2</source>
        <translation>Versterker: %1 → %2</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Losgekoppeld</translation>
    </message>
    <message>
        <source>Answering again: %1</source>
        <translation>Antwoordt weer: %1</translation>
    </message>
    <message>
        <source>No rows for %1</source>
        <translation>Geen regels gedurende %1</translation>
    </message>
    <message>
        <source>Gap in the log: %1</source>
        <translation>Onderbreking in het logboek: %1</translation>
    </message>
    <message>
        <source>Logging started again</source>
        <translation>Loggen opnieuw gestart</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>%1, line %2 of %3</source>
        <translation>%1, regel %2 van %3</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>PXU</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Gebeurtenis</translation>
    </message>
    <message>
        <source>Logging started again, clock %1 back</source>
        <translation>Loggen opnieuw gestart, klok %1 teruggezet</translation>
    </message>
    <message>
        <source>Clock set back by %1</source>
        <translation>Klok %1 teruggezet</translation>
    </message>
</context>
<context>
    <name>LogEventPane</name>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Aarde</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Versterker</translation>
    </message>
    <message>
        <source>Disconnected and back</source>
        <translation>Losgekoppeld en terug</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Stilte</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Onderbreking</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No log open.</source>
        <translation>Geen logboek geopend.</translation>
    </message>
    <message>
        <source>No event matches the filter.</source>
        <translation>Geen gebeurtenis voldoet aan het filter.</translation>
    </message>
    <message>
        <source>No events in this log.</source>
        <translation>Geen gebeurtenissen in dit logboek.</translation>
    </message>
    <message>
        <source>Ticked PXUs</source>
        <translation>Aangevinkte PXU&apos;s</translation>
    </message>
    <message>
        <source>All PXUs</source>
        <translation>Alle PXU&apos;s</translation>
    </message>
    <message>
        <source>Search events</source>
        <translation>Gebeurtenissen zoeken</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <translation>◀ Vorige</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <translation>Volgende ▶</translation>
    </message>
    <message>
        <source>The previous event of the selected PXU (Ctrl+Left)</source>
        <translation>De vorige gebeurtenis van de gekozen PXU (Ctrl+Links)</translation>
    </message>
    <message>
        <source>The next event of the selected PXU (Ctrl+Right)</source>
        <translation>De volgende gebeurtenis van de gekozen PXU (Ctrl+Rechts)</translation>
    </message>
</context>
<context>
    <name>LogPlotView</name>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>Primary V</source>
        <translation>Primair V</translation>
    </message>
    <message>
        <source>Primary mA</source>
        <translation>Primair mA</translation>
    </message>
    <message>
        <source>Secondary V</source>
        <translation>Secundair V</translation>
    </message>
    <message>
        <source>Secondary mA</source>
        <translation>Secundair mA</translation>
    </message>
</context>
<context>
    <name>LogStateBands</name>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Aarde</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Versterker</translation>
    </message>
</context>
<context>
    <name>LogViewerWindow</name>
    <message>
        <source>Reading stopped: only the part read so far is shown.</source>
        <translation>Lezen gestopt: alleen het al gelezen deel wordt getoond.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Kan %1 niet lezen: %2</translation>
    </message>
    <message>
        <source>Data Log Viewer</source>
        <translation>Logviewer</translation>
    </message>
    <message>
        <source>Open Logs...</source>
        <translation>Openen...</translation>
    </message>
    <message>
        <source>Whole Log</source>
        <translation>Hele logboek</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>Export PNG...</source>
        <translation>PNG exporteren...</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>CSV exporteren...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Unread Lines...</source>
        <translation>Onleesbare regels...</translation>
    </message>
    <message>
        <source>PXUs</source>
        <translation>PXU&apos;s</translation>
    </message>
    <message>
        <source>Readings and states</source>
        <translation>Metingen en statussen</translation>
    </message>
    <message>
        <source>Events (click to go there)</source>
        <translation>Gebeurtenissen (klik om erheen te gaan)</translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation>Primaire poort (V)</translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation>Primaire poort (mA)</translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation>Secundaire poort (V)</translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation>Secundaire poort (mA)</translation>
    </message>
    <message>
        <source>State band</source>
        <translation>Statusband</translation>
    </message>
    <message>
        <source>Loop band</source>
        <translation>Lusband</translation>
    </message>
    <message>
        <source>Earth band</source>
        <translation>Aardeband</translation>
    </message>
    <message>
        <source>Amplifier band</source>
        <translation>Versterkerband</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wordt gelezen...</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 tot %2</translation>
    </message>
    <message>
        <source>Open a data log written by this program.</source>
        <translation>Open een datalogboek dat door dit programma is geschreven.</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n regel</numerusform>
            <numerusform>%n regels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PXU(s)</source>
        <translation>
            <numerusform>%n PXU</numerusform>
            <numerusform>%n PXU&apos;s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n bestand</numerusform>
            <numerusform>%n bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) could not be read</source>
        <translation>
            <numerusform>%n regel onleesbaar</numerusform>
            <numerusform>%n regels onleesbaar</numerusform>
        </translation>
    </message>
    <message>
        <source>(still reading)</source>
        <translation>(wordt nog gelezen)</translation>
    </message>
    <message>
        <source>not a data line</source>
        <translation>geen dataregel</translation>
    </message>
    <message>
        <source>not a bus address</source>
        <translation>geen busadres</translation>
    </message>
    <message>
        <source>not a time</source>
        <translation>geen tijd</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>geen getal</translation>
    </message>
    <message>
        <source>cut short at the end of the file</source>
        <translation>afgebroken aan het einde van het bestand</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, regel %2: %3</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... en nog %1</translation>
    </message>
    <message>
        <source>Lines that could not be read</source>
        <translation>Regels die niet gelezen konden worden</translation>
    </message>
    <message>
        <source>Open Data Logs</source>
        <translation>Datalogboeken openen</translation>
    </message>
    <message>
        <source>Data logs (*.csv);;All files (*)</source>
        <translation>Datalogboeken (*.csv);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>PNG exporteren</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Kan %1 niet schrijven.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exporteren</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>Tick every PXU (Ctrl+A in the list)</source>
        <translation>Alle PXU&apos;s aanvinken (Ctrl+A in de lijst)</translation>
    </message>
    <message>
        <source>Tick no PXU (Ctrl+Shift+A in the list)</source>
        <translation>Geen PXU aanvinken (Ctrl+Shift+A in de lijst)</translation>
    </message>
    <message>
        <source>too long for a data line</source>
        <translation>te lang voor een dataregel</translation>
    </message>
    <message>
        <source>No PXU shown</source>
        <translation>Geen PXU getoond</translation>
    </message>
    <message>
        <source>PXUs: %1</source>
        <translation>PXU&apos;s: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Reload Devices</source>
        <translation>Herladen</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>Exporteren</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Importeren</translation>
    </message>
    <message>
        <source>Global Status:</source>
        <translation>Algemene status:</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>INSTELLINGEN</translation>
    </message>
    <message>
        <source>SERVICE MODE</source>
        <translation>SERVICEMODUS</translation>
    </message>
    <message>
        <source>OPEN/SHORT/LEAK</source>
        <translation>OPEN/KORTSL./LEK</translation>
    </message>
    <message>
        <source>EARTH FAULT</source>
        <translation>AARDFOUT</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>Loggen naar bestand</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Geselecteerd</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Log Every</source>
        <translation>Loggen elke</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Bladeren...</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Grafiek</translation>
    </message>
    <message>
        <source>PXU Actions</source>
        <translation>PXU-acties</translation>
    </message>
    <message>
        <source>Selected PXU</source>
        <translation>Geselecteerde PXU</translation>
    </message>
    <message>
        <source>OBX
Reset</source>
        <translation>OBX
reset</translation>
    </message>
    <message>
        <source>PXU
Reset</source>
        <translation>PXU
reset</translation>
    </message>
    <message>
        <source>Service
Mode</source>
        <translation>Service-
modus</translation>
    </message>
    <message>
        <source>OBX
Tracking</source>
        <translation>OBX-
tracking</translation>
    </message>
    <message>
        <source>All PXU&apos;s</source>
        <translation>Alle PXU&apos;s</translation>
    </message>
    <message>
        <source>PXU Settings</source>
        <translation>PXU-instellingen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <source>Enable General Fault Output</source>
        <translation>Algemene storingsuitgang</translation>
    </message>
    <message>
        <source>Enable Open Detection</source>
        <translation>Onderbrekingsdetectie</translation>
    </message>
    <message>
        <source>Open Detection Delay:</source>
        <translation>Vertraging detectie:</translation>
    </message>
    <message>
        <source>Enable Earth Leakage Detection</source>
        <translation>Aardlekdetectie</translation>
    </message>
    <message>
        <source>Enable Earth Wire Open Detection</source>
        <translation>Detectie open aardedraad</translation>
    </message>
    <message>
        <source>Start in Service Mode</source>
        <translation>Starten in servicemodus</translation>
    </message>
    <message>
        <source>Audio Mute</source>
        <translation>Audio dempen</translation>
    </message>
    <message>
        <source>Enable Amplifier Detection</source>
        <translation>Versterkerdetectie</translation>
    </message>
    <message>
        <source>Number of OBX&apos;s:</source>
        <translation>Aantal OBX&apos;en:</translation>
    </message>
    <message>
        <source>Firmware ID:</source>
        <translation>Firmware-ID:</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message numerus="yes">
        <source>Available PXU&apos;s: %n.</source>
        <translation>
            <numerusform>Beschikbare PXU&apos;s: %n.</numerusform>
            <numerusform>Beschikbare PXU&apos;s: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Serial commands in queue: </source>
        <translation>Seriële opdrachten in wachtrij: </translation>
    </message>
    <message>
        <source>Loading PXU device list...</source>
        <translation>PXU-apparatenlijst laden...</translation>
    </message>
    <message>
        <source>Scanning for connected PXU&apos;s...  PXU&apos;s Checked %1, PXU&apos;s Found %2</source>
        <translation>Zoeken naar aangesloten PXU&apos;s...  PXU&apos;s gecontroleerd %1, PXU&apos;s gevonden %2</translation>
    </message>
    <message>
        <source>Serial communication failed.</source>
        <translation>Seriële communicatie mislukt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Cannot establish the serial communication, check the serial port settings!</source>
        <translation>Kan de seriële communicatie niet tot stand brengen, controleer de instellingen van de seriële poort!</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Bestand kiezen</translation>
    </message>
    <message>
        <source>Exporting PXU settings</source>
        <translation>PXU-instellingen exporteren</translation>
    </message>
    <message>
        <source>Exporting PXU settings finished</source>
        <translation>Exporteren van PXU-instellingen voltooid</translation>
    </message>
    <message>
        <source>Exporting PXU settings finished!</source>
        <translation>Exporteren van PXU-instellingen voltooid!</translation>
    </message>
    <message>
        <source>Exporting PXU settings failed</source>
        <translation>Exporteren van PXU-instellingen mislukt</translation>
    </message>
    <message>
        <source>Exporting PXU settings failed!</source>
        <translation>Exporteren van PXU-instellingen mislukt!</translation>
    </message>
    <message>
        <source>Importing PXU settings</source>
        <translation>PXU-instellingen importeren</translation>
    </message>
    <message>
        <source>Importing PXU settings finished</source>
        <translation>Importeren van PXU-instellingen voltooid</translation>
    </message>
    <message>
        <source>Importing PXU settings finished!</source>
        <translation>Importeren van PXU-instellingen voltooid!</translation>
    </message>
    <message>
        <source>Importing PXU settings failed</source>
        <translation>Importeren van PXU-instellingen mislukt</translation>
    </message>
    <message>
        <source>Importing PXU settings failed!</source>
        <translation>Importeren van PXU-instellingen mislukt!</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, not all PXU&apos;s are connected</source>
        <translation>Importeren van PXU-instellingen mislukt, niet alle PXU&apos;s zijn aangesloten</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, not all PXU&apos;s&apos; are connected!</source>
        <translation>Importeren van PXU-instellingen mislukt, niet alle PXU&apos;s zijn aangesloten!</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, settings are missing for connected PXU&apos;s</source>
        <translation>Importeren van PXU-instellingen mislukt, er ontbreken instellingen voor aangesloten PXU&apos;s</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, settings are missing for connected PXU&apos;s!</source>
        <translation>Importeren van PXU-instellingen mislukt, er ontbreken instellingen voor aangesloten PXU&apos;s!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Log File</source>
        <translation>Logbestand</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Het bestand &quot;%1&quot; kan niet worden geopend: %2</translation>
    </message>
    <message>
        <source>Connection restored at %1</source>
        <translation>Verbinding hersteld om %1</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Losgekoppeld: %1</translation>
    </message>
    <message>
        <source>The serial port is gone; trying to open it again every 2 s</source>
        <translation>De seriële poort is weg; elke 2 s wordt opnieuw geprobeerd hem te openen</translation>
    </message>
    <message>
        <source>No answer from PXU&apos;s: %1</source>
        <translation>Geen antwoord van PXU&apos;s: %1</translation>
    </message>
    <message>
        <source>Settings written to PXU %1.</source>
        <translation>Instellingen naar PXU %1 geschreven.</translation>
    </message>
    <message>
        <source>PXU %1 refused the settings (code %2): they were not stored.</source>
        <translation>PXU %1 weigerde de instellingen (code %2): ze zijn niet opgeslagen.</translation>
    </message>
    <message>
        <source>PXU %1 did not answer the settings write.</source>
        <translation>PXU %1 antwoordde niet op het schrijven van de instellingen.</translation>
    </message>
    <message>
        <source>Save refused: the fields do not hold settings read from PXU %1. Press Undo to read them.</source>
        <translation>Opslaan geweigerd: de velden bevatten geen instellingen die van PXU %1 zijn gelezen. Druk op Ongedaan maken om ze te lezen.</translation>
    </message>
    <message>
        <source>Bus monitor</source>
        <translation>Busmonitor</translation>
    </message>
    <message>
        <source>Reset all
OBX&apos;s</source>
        <translation>Alle OBX&apos;en
resetten</translation>
    </message>
    <message>
        <source>Reset all
PXU&apos;s</source>
        <translation>Alle PXU&apos;s
resetten</translation>
    </message>
    <message>
        <source>Service mode
for all</source>
        <translation>Servicemodus
voor alle</translation>
    </message>
    <message>
        <source>last known at %1</source>
        <translation>laatst bekend om %1</translation>
    </message>
    <message>
        <source>values %1</source>
        <translation>waarden %1</translation>
    </message>
    <message>
        <source>No PXU answered on this port.</source>
        <translation>Geen PXU antwoordde op deze poort.</translation>
    </message>
    <message numerus="yes">
        <source>Reset the OBX&apos;s of all %n PXU&apos;s on the bus?</source>
        <translation>
            <numerusform>De OBX&apos;en van de %n PXU op de bus resetten?</numerusform>
            <numerusform>De OBX&apos;en van alle %n PXU&apos;s op de bus resetten?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reset all %n PXU&apos;s on the bus?</source>
        <translation>
            <numerusform>De %n PXU op de bus resetten?</numerusform>
            <numerusform>Alle %n PXU&apos;s op de bus resetten?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Put all %n PXU&apos;s on the bus in service mode?</source>
        <translation>
            <numerusform>De %n PXU op de bus in servicemodus zetten?</numerusform>
            <numerusform>Alle %n PXU&apos;s op de bus in servicemodus zetten?</numerusform>
        </translation>
    </message>
    <message>
        <source>It holds the values sent all the same.</source>
        <translation>Hij bevat toch de verzonden waarden.</translation>
    </message>
    <message>
        <source>It now holds: %1.</source>
        <translation>Hij bevat nu: %1.</translation>
    </message>
    <message>
        <source>Site report...</source>
        <translation>Locatierapport...</translation>
    </message>
    <message>
        <source>View Log...</source>
        <translation>Logboek bekijken...</translation>
    </message>
    <message>
        <source>PXU overview</source>
        <translation>PXU-overzicht</translation>
    </message>
    <message>
        <source>One row per PXU found; the checked row is the selected PXU.</source>
        <translation>Eén rij per gevonden PXU; de aangevinkte rij is de geselecteerde PXU.</translation>
    </message>
    <message>
        <source>Live plot</source>
        <translation>Live grafiek</translation>
    </message>
    <message>
        <source>The port voltages and currents of the selected PXU over the last minutes.</source>
        <translation>De poortspanningen en -stromen van de geselecteerde PXU over de laatste minuten.</translation>
    </message>
    <message>
        <source>Selected PXU values</source>
        <translation>Waarden van de geselecteerde PXU</translation>
    </message>
    <message>
        <source>Reads the settings from the PXU again; changes not saved are dropped.</source>
        <translation>Leest de instellingen opnieuw uit de PXU; niet opgeslagen wijzigingen vervallen.</translation>
    </message>
    <message>
        <source>Puts the default values in the fields; nothing is sent until Save.</source>
        <translation>Zet de standaardwaarden in de velden; er wordt niets verzonden tot Opslaan.</translation>
    </message>
    <message>
        <source>Writes the fields to the selected PXU.</source>
        <translation>Schrijft de velden naar de geselecteerde PXU.</translation>
    </message>
    <message>
        <source>Connection lost at %1</source>
        <translation>Verbinding verbroken om %1</translation>
    </message>
    <message>
        <source>Polling stopped at %1</source>
        <translation>Pollen gestopt om %1</translation>
    </message>
    <message>
        <source>(no answer)</source>
        <translation>(geen antwoord)</translation>
    </message>
</context>
<context>
    <name>MainWindowPlot</name>
    <message>
        <source>mA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>No reply since %1</source>
        <translation>Geen antwoord sinds %1</translation>
    </message>
    <message>
        <source>Latest sample from %1, %2 s old</source>
        <translation>Laatste meting van %1, %2 s oud</translation>
    </message>
</context>
<context>
    <name>ObxCountStore</name>
    <message>
        <source>The OBX count %1 is stored in the settings of PXU %2.</source>
        <translation>Het aantal OBX&apos;en %1 is opgeslagen in de instellingen van PXU %2.</translation>
    </message>
    <message>
        <source>PXU %1 refused the OBX count (code %2): it was not stored.</source>
        <translation>PXU %1 heeft het aantal OBX&apos;en geweigerd (code %2): het is niet opgeslagen.</translation>
    </message>
    <message>
        <source>PXU %1 did not answer the settings read: the OBX count was not written.</source>
        <translation>PXU %1 antwoordde niet op het lezen van de instellingen: het aantal OBX&apos;en is niet geschreven.</translation>
    </message>
    <message>
        <source>PXU %1 did not answer the settings write: the OBX count may not be stored.</source>
        <translation>PXU %1 antwoordde niet op het schrijven van de instellingen: het aantal OBX&apos;en is mogelijk niet opgeslagen.</translation>
    </message>
</context>
<context>
    <name>ObxTracking</name>
    <message>
        <source>Primary Current</source>
        <translation>Primaire stroom</translation>
    </message>
    <message>
        <source>Secondary Current</source>
        <translation>Secundaire stroom</translation>
    </message>
    <message>
        <source>Factory Reset Countdown</source>
        <translation>Aftellen fabrieksreset</translation>
    </message>
    <message>
        <source>General Information</source>
        <translation>Algemene informatie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Loop:</source>
        <translation>Lus:</translation>
    </message>
    <message>
        <source>Earth:</source>
        <translation>Aarde:</translation>
    </message>
    <message>
        <source>Primary Side</source>
        <translation>Primaire zijde</translation>
    </message>
    <message>
        <source>Approximate Number of OBX&apos;s Tracked:</source>
        <translation>Geschat aantal gevonden OBX&apos;en:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Loop DC Leakage Detected: approximately at OBX:</source>
        <translation>DC-luslekkage gedetecteerd: ongeveer bij OBX:</translation>
    </message>
    <message>
        <source>Earth Leakage Detected: approximately at OBX:</source>
        <translation>Aardlekkage gedetecteerd: ongeveer bij OBX:</translation>
    </message>
    <message>
        <source>Timeout:</source>
        <translation>Time-out:</translation>
    </message>
    <message>
        <source>Secondary Side</source>
        <translation>Secundaire zijde</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>Start Tracking</source>
        <translation>Tracking starten</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>Loop is connected</source>
        <translation>De lus is aangesloten</translation>
    </message>
    <message>
        <source>Primary side open detected</source>
        <translation>Onderbreking gedetecteerd aan primaire zijde</translation>
    </message>
    <message>
        <source>Primary side short detected</source>
        <translation>Kortsluiting gedetecteerd aan primaire zijde</translation>
    </message>
    <message>
        <source>Secondary side open detected</source>
        <translation>Onderbreking gedetecteerd aan secundaire zijde</translation>
    </message>
    <message>
        <source>Both sides open detected</source>
        <translation>Onderbreking gedetecteerd aan beide zijden</translation>
    </message>
    <message>
        <source>Primary side short detected and Secondary side open detected.</source>
        <translation>Kortsluiting gedetecteerd aan primaire zijde en onderbreking aan secundaire zijde.</translation>
    </message>
    <message>
        <source>Secondary side short detected</source>
        <translation>Kortsluiting gedetecteerd aan secundaire zijde</translation>
    </message>
    <message>
        <source>Primary side open detected and Secondary side short detected.</source>
        <translation>Onderbreking gedetecteerd aan primaire zijde en kortsluiting aan secundaire zijde.</translation>
    </message>
    <message>
        <source>Both sides short detected</source>
        <translation>Kortsluiting gedetecteerd aan beide zijden</translation>
    </message>
    <message numerus="yes">
        <source>Total OBX Count: %n</source>
        <translation>
            <numerusform>Totaal aantal OBX&apos;en: %n</numerusform>
            <numerusform>Totaal aantal OBX&apos;en: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory reset started</source>
        <translation>Fabrieksreset gestart</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Let op</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
    <message>
        <source>Select the type of action you want to execute.
 </source>
        <translation>Kies het soort actie dat u wilt uitvoeren.
 </translation>
    </message>
    <message>
        <source>Commissioning</source>
        <translation>Inbedrijfstelling</translation>
    </message>
    <message>
        <source>Fault Finding</source>
        <translation>Foutzoeken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Disconnect the secondary port</source>
        <translation>Koppel de secundaire poort los</translation>
    </message>
    <message>
        <source>Primary side is connected.</source>
        <translation>De primaire zijde is aangesloten.</translation>
    </message>
    <message>
        <source>Primary side open detected.</source>
        <translation>Onderbreking gedetecteerd aan primaire zijde.</translation>
    </message>
    <message>
        <source>Primary side short detected.</source>
        <translation>Kortsluiting gedetecteerd aan primaire zijde.</translation>
    </message>
    <message>
        <source>Secondary side is connected.</source>
        <translation>De secundaire zijde is aangesloten.</translation>
    </message>
    <message>
        <source>Secondary side open detected.</source>
        <translation>Onderbreking gedetecteerd aan secundaire zijde.</translation>
    </message>
    <message>
        <source>Secondary side short detected.</source>
        <translation>Kortsluiting gedetecteerd aan secundaire zijde.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Timeout: Side Connected</source>
        <translation>Time-out: zijde aangesloten</translation>
    </message>
    <message>
        <source>Timeout: Short Detected</source>
        <translation>Time-out: kortsluiting gedetecteerd</translation>
    </message>
    <message>
        <source>Timeout: Open Detected</source>
        <translation>Time-out: onderbreking gedetecteerd</translation>
    </message>
    <message>
        <source>Earth Leakage Detected!
</source>
        <translation>Aardlekkage gedetecteerd!
</translation>
    </message>
    <message>
        <source>Loop DC Leakage Detected!
</source>
        <translation>DC-luslekkage gedetecteerd!
</translation>
    </message>
    <message>
        <source>Earth Leakage Detected: approximately at OBX: %1</source>
        <translation>Aardlekkage gedetecteerd: ongeveer bij OBX: %1</translation>
    </message>
    <message>
        <source>Loop DC Leakage Detected: approximately at OBX: %1</source>
        <translation>DC-luslekkage gedetecteerd: ongeveer bij OBX: %1</translation>
    </message>
    <message>
        <source>Primary Side approximately at OBX: %1</source>
        <translation>Primaire zijde ongeveer bij OBX: %1</translation>
    </message>
    <message>
        <source>Secondary Side approximately at OBX: %1</source>
        <translation>Secundaire zijde ongeveer bij OBX: %1</translation>
    </message>
    <message>
        <source>OBX Tracking</source>
        <translation>OBX-tracking</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message numerus="yes">
        <source>%n OBXs were counted. Store this number in the settings of PXU %1?</source>
        <translation>
            <numerusform>Er is %n OBX geteld. Dit aantal opslaan in de instellingen van PXU %1?</numerusform>
            <numerusform>Er zijn %n OBX&apos;en geteld. Dit aantal opslaan in de instellingen van PXU %1?</numerusform>
        </translation>
    </message>
    <message>
        <source>This action will start a factory reset of PXU %1. 
Are you sure you want to do this?</source>
        <translation>Deze actie start een fabrieksreset van PXU %1. 
Weet u zeker dat u dit wilt doen?</translation>
    </message>
    <message>
        <source>The PXU&apos;s settings return to their factory values: the fault and detection flags, the open detection delay, the audio mute and the number of OBX&apos;s (0).</source>
        <translation>De instellingen van de PXU gaan terug naar de fabriekswaarden: de fout- en detectievlaggen, de vertraging van de opendetectie, de audiodemping en het aantal OBX&apos;s (0).</translation>
    </message>
    <message>
        <source>Commissioning: both ports feed the loop; the OBX&apos;s are counted from both sides.
Fault Finding: the secondary port is disconnected; the OBX&apos;s are counted from the primary port up to a short, an open or a leakage.</source>
        <translation>Inbedrijfstelling: beide poorten voeden de lus; de OBX&apos;s worden van beide kanten geteld.
Foutzoeken: de secundaire poort is losgekoppeld; de OBX&apos;s worden vanaf de primaire poort geteld tot een kortsluiting, een onderbreking of een lek.</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Form</source>
        <translation>Formulier</translation>
    </message>
</context>
<context>
    <name>PxuTexts</name>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>Booting</source>
        <translation>Opstarten</translation>
    </message>
    <message>
        <source>Quiescent</source>
        <translation>In rust</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>Meten</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Servicemodus</translation>
    </message>
    <message>
        <source>Obx reset executing</source>
        <translation>OBX-reset bezig</translation>
    </message>
    <message>
        <source>Obx reset failed</source>
        <translation>OBX-reset mislukt</translation>
    </message>
    <message>
        <source>Obx reset done</source>
        <translation>OBX-reset voltooid</translation>
    </message>
    <message>
        <source>Factory reset executing</source>
        <translation>Fabrieksreset bezig</translation>
    </message>
    <message>
        <source>Factory reset failed</source>
        <translation>Fabrieksreset mislukt</translation>
    </message>
    <message>
        <source>Factory reset done</source>
        <translation>Fabrieksreset voltooid</translation>
    </message>
    <message>
        <source>Check Settings</source>
        <translation>Instellingen controleren</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Storing</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Losgekoppeld</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Open(memory)</source>
        <translation>Open(geheugen)</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kortsluiting</translation>
    </message>
    <message>
        <source>Short + Open(memory)</source>
        <translation>Kortsluiting + Open(geheugen)</translation>
    </message>
    <message>
        <source>Short(memory)</source>
        <translation>Kortsluiting(geheugen)</translation>
    </message>
    <message>
        <source>Short(memory) + Open</source>
        <translation>Kortsluiting(geheugen) + Open</translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory)</source>
        <translation>Kortsluiting(geheugen) + Open(geheugen)</translation>
    </message>
    <message>
        <source>DC Leakage</source>
        <translation>DC-lekkage</translation>
    </message>
    <message>
        <source>Open + DC Leakage</source>
        <translation>Open + DC-lekkage</translation>
    </message>
    <message>
        <source>Open(memory) + DC Leakage</source>
        <translation>Open(geheugen) + DC-lekkage</translation>
    </message>
    <message>
        <source>Short + DC Leakage</source>
        <translation>Kortsluiting + DC-lekkage</translation>
    </message>
    <message>
        <source>Short + Open(memory) + DC Leakage</source>
        <translation>Kortsluiting + Open(geheugen) + DC-lekkage</translation>
    </message>
    <message>
        <source>Short(memory) + DC Leakage</source>
        <translation>Kortsluiting(geheugen) + DC-lekkage</translation>
    </message>
    <message>
        <source>Short(memory) + Open + DC Leakage</source>
        <translation>Kortsluiting(geheugen) + Open + DC-lekkage</translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory) + DC Leakage</source>
        <translation>Kortsluiting(geheugen) + Open(geheugen) + DC-lekkage</translation>
    </message>
    <message>
        <source>DC Leakage(memory)</source>
        <translation>DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Open + DC Leakage(memory)</source>
        <translation>Open + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Open(memory) + DC Leakage(memory)</source>
        <translation>Open(geheugen) + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Short + DC Leakage(memory)</source>
        <translation>Kortsluiting + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Short + Open(memory) + DC Leakage(memory)</source>
        <translation>Kortsluiting + Open(geheugen) + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Short(memory) + DC Leakage(memory)</source>
        <translation>Kortsluiting(geheugen) + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Short(memory)+ Open + DC Leakage(memory)</source>
        <translation>Kortsluiting(geheugen) + Open + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory) + DC Leakage(memory)</source>
        <translation>Kortsluiting(geheugen) + Open(geheugen) + DC-lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Leakage</source>
        <translation>Lekkage</translation>
    </message>
    <message>
        <source>Leakage + Open</source>
        <translation>Lekkage + Open</translation>
    </message>
    <message>
        <source>Leakage + Open(memory)</source>
        <translation>Lekkage + Open(geheugen)</translation>
    </message>
    <message>
        <source>Leakage(memory)</source>
        <translation>Lekkage(geheugen)</translation>
    </message>
    <message>
        <source>Leakage(memory) + Open</source>
        <translation>Lekkage(geheugen) + Open</translation>
    </message>
    <message>
        <source>Leakage(memory) + Open(memory)</source>
        <translation>Lekkage(geheugen) + Open(geheugen)</translation>
    </message>
    <message>
        <source>Polling</source>
        <translation>Pollen</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <translation>Opnieuw verbonden</translation>
    </message>
    <message>
        <source>Not Supported</source>
        <translation>Niet ondersteund</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Primary Port</source>
        <translation>Primaire poort</translation>
    </message>
    <message>
        <source>Secondary Port</source>
        <translation>Secundaire poort</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Aarde</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Versterker</translation>
    </message>
</context>
<context>
    <name>SeenBeforeNotice</name>
    <message>
        <source>Dismiss</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Seen here before, not found: %1</source>
        <translation>Hier eerder gezien, niet gevonden: %1</translation>
    </message>
</context>
<context>
    <name>SerialPortCatalog</name>
    <message>
        <source>serial number %1</source>
        <translation>serienummer %1</translation>
    </message>
</context>
<context>
    <name>SerialPortOpenAdvice</name>
    <message>
        <source>The serial port %1 is in use by another program (PID %2). Close that program, then press Start again.</source>
        <translation>De seriële poort %1 wordt door een ander programma gebruikt (PID %2). Sluit dat programma en druk daarna opnieuw op Starten.</translation>
    </message>
    <message>
        <source>The serial port %1 is in use by another program: %2 (PID %3). Close that program, then press Start again.</source>
        <translation>De seriële poort %1 wordt door een ander programma gebruikt: %2 (PID %3). Sluit dat programma en druk daarna opnieuw op Starten.</translation>
    </message>
    <message>
        <source>The serial port %1 does not exist. Check that the adapter is plugged in, or choose another port in the settings.</source>
        <translation>De seriële poort %1 bestaat niet. Controleer of de adapter is aangesloten, of kies een andere poort in de instellingen.</translation>
    </message>
    <message>
        <source>You may not use the serial port %1. Add your user to the &quot;dialout&quot; group (sudo usermod -aG dialout $USER), then log out and log in again.</source>
        <translation>U mag de seriële poort %1 niet gebruiken. Voeg uw gebruiker toe aan de groep &quot;dialout&quot; (sudo usermod -aG dialout $USER), meld u daarna af en opnieuw aan.</translation>
    </message>
</context>
<context>
    <name>SerialProcessor</name>
    <message>
        <source>Short</source>
        <translation>Kortsluiting</translation>
    </message>
    <message>
        <source>Short(memory)</source>
        <translation>Kortsluiting(geheugen)</translation>
    </message>
    <message>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <source> mA</source>
        <translation> mA</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Losgekoppeld</translation>
    </message>
</context>
<context>
    <name>SettingsImportFile</name>
    <message>
        <source>line %1: %2</source>
        <translation>regel %1: %2</translation>
    </message>
    <message>
        <source>line %1, PXU %2: %3</source>
        <translation>regel %1, PXU %2: %3</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>het bestand is leeg</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB, far more than any settings file</source>
        <translation>het bestand is groter dan %1 MiB, veel meer dan welk instellingenbestand ook</translation>
    </message>
    <message>
        <source>the file is UTF-16 text; save it as UTF-8 or Latin-1 text</source>
        <translation>het bestand is UTF-16-tekst; sla het op als UTF-8- of Latin-1-tekst</translation>
    </message>
    <message>
        <source>the file is marked as UTF-8 but is not valid UTF-8</source>
        <translation>het bestand is als UTF-8 gemarkeerd maar is geen geldige UTF-8</translation>
    </message>
    <message>
        <source>the line is %1 bytes long; a line may hold at most %2</source>
        <translation>de regel is %1 bytes lang; een regel mag hoogstens %2 bevatten</translation>
    </message>
    <message>
        <source>the control character %1 in column %2: this is no settings text file</source>
        <translation>het stuurteken %1 in kolom %2: dit is geen tekstbestand met instellingen</translation>
    </message>
    <message>
        <source>the file holds no settings line</source>
        <translation>het bestand bevat geen regel met instellingen</translation>
    </message>
    <message>
        <source>the ID &quot;%1&quot; is not a bus address (a decimal number from 0 to %2)</source>
        <translation>de ID &quot;%1&quot; is geen busadres (een decimaal getal van 0 tot %2)</translation>
    </message>
    <message>
        <source>a second line for this PXU (the first is line %1)</source>
        <translation>een tweede regel voor deze PXU (de eerste is regel %1)</translation>
    </message>
    <message>
        <source>the line has %1 fields, %2 are needed</source>
        <translation>de regel heeft %1 velden, er zijn er %2 nodig</translation>
    </message>
    <message>
        <source>field %1 holds the control character %2</source>
        <translation>veld %1 bevat het stuurteken %2</translation>
    </message>
    <message>
        <source>%1 is &quot;%2&quot;, not 0 or 1</source>
        <translation>%1 is &quot;%2&quot;, niet 0 of 1</translation>
    </message>
    <message>
        <source>%1 is &quot;%2&quot;, not a number from 0 to 65535</source>
        <translation>%1 is &quot;%2&quot;, geen getal van 0 tot 65535</translation>
    </message>
    <message>
        <source>Line %1, PXU %2: Open Detection Delay %3 is outside the settings panel&apos;s %4 to %5 (or 0 for off); written as the file gives it</source>
        <translation>Regel %1, PXU %2: openingsdetectievertraging %3 ligt buiten het bereik %4 tot %5 van het instellingenpaneel (of 0 voor uit); geschreven zoals het bestand het geeft</translation>
    </message>
    <message>
        <source>Line %1, PXU %2: Number of OBX&apos;s %3 is above the settings panel&apos;s %4; written as the file gives it</source>
        <translation>Regel %1, PXU %2: aantal OBX&apos;s %3 ligt boven het maximum %4 van het instellingenpaneel; geschreven zoals het bestand het geeft</translation>
    </message>
    <message>
        <source>the name holds the control character %1</source>
        <translation>de naam bevat het stuurteken %1</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; holds &quot;%2&quot;, which has no Latin-1 form the device could store</source>
        <translation>de naam &quot;%1&quot; bevat &quot;%2&quot;, dat geen Latin-1-vorm heeft die het apparaat kan opslaan</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; has %2 characters; the device keeps at most %3</source>
        <translation>de naam &quot;%1&quot; heeft %2 tekens; het apparaat bewaart er hoogstens %3</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Application Settings</source>
        <translation>Toepassingsinstellingen</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Seriële poort</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Taal:</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Geluiden</translation>
    </message>
    <message>
        <source>Enable Sound Warnings</source>
        <translation>Geluidswaarschuwingen inschakelen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Simulated bus</source>
        <translation>Gesimuleerde bus</translation>
    </message>
    <message>
        <source>Unknown COM port</source>
        <translation>Onbekende COM-poort</translation>
    </message>
    <message>
        <source>No ComPorts found</source>
        <translation>Geen COM-poorten gevonden</translation>
    </message>
    <message>
        <source>No language file found</source>
        <translation>Geen taalbestand gevonden</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Beschrijving: %1</translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation>Fabrikant: %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Serienummer: %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Locatie: %1</translation>
    </message>
    <message>
        <source>Vendor Identifier: %1</source>
        <translation>Leverancier-ID: %1</translation>
    </message>
    <message>
        <source>Product Identifier: %1</source>
        <translation>Product-ID: %1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>n.v.t.</translation>
    </message>
    <message>
        <source>Built-in PXU simulator</source>
        <translation>Ingebouwde PXU-simulator</translation>
    </message>
    <message>
        <source>pseudo-terminal</source>
        <translation>pseudoterminal</translation>
    </message>
    <message>
        <source>Start shows and polls the PXUs last found on this port at once, marked as not yet confirmed, while the scan runs; the scan&apos;s result then holds.</source>
        <translation>Bij het starten worden de PXU&apos;s die het laatst op deze poort zijn gevonden meteen getoond en opgevraagd, gemarkeerd als nog niet bevestigd, terwijl de scan loopt; daarna geldt het resultaat van de scan.</translation>
    </message>
    <message>
        <source>Quick start with the PXUs seen before</source>
        <translation>Snelle start met de eerder geziene PXU&apos;s</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>The PXU holds %1, outside the panel&apos;s limits %2 to %3. Save leaves it as it is unless you change it.</source>
        <translation>De PXU bevat %1, buiten de grenzen van het paneel (%2 tot %3). Opslaan laat dit ongemoeid, tenzij u het wijzigt.</translation>
    </message>
    <message>
        <source>on</source>
        <translation>aan</translation>
    </message>
    <message>
        <source>off</source>
        <translation>uit</translation>
    </message>
</context>
<context>
    <name>SiteReportControls</name>
    <message>
        <source>Site report: reading PXU %1 of %2</source>
        <translation>Locatierapport: PXU %1 van %2 wordt gelezen</translation>
    </message>
    <message>
        <source>Site report: waiting for the latest values</source>
        <translation>Locatierapport: wachten op de laatste waarden</translation>
    </message>
    <message>
        <source>A site report is being made</source>
        <translation>Er wordt al een locatierapport gemaakt</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Bestand kiezen</translation>
    </message>
    <message>
        <source>Site report saved to %1</source>
        <translation>Locatierapport opgeslagen in %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Site report: writing %1</source>
        <translation>Locatierapport: %1 wordt geschreven</translation>
    </message>
    <message>
        <source>Site report not made: polling stopped</source>
        <translation>Locatierapport niet gemaakt: uitlezen gestopt</translation>
    </message>
</context>
<context>
    <name>SiteReportDialog</name>
    <message>
        <source>Site report</source>
        <translation>Locatierapport</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter (VS)</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Locatie:</translation>
    </message>
    <message>
        <source>Engineer:</source>
        <translation>Technicus:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Opmerkingen:</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Paginaformaat:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Bestand:</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Opslaan...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>SiteReportDocument</name>
    <message>
        <source>Site report</source>
        <translation>Locatierapport</translation>
    </message>
    <message>
        <source>OBX tracking runs since the program started</source>
        <translation>OBX-tracering sinds de start van het programma</translation>
    </message>
    <message>
        <source>PXUs</source>
        <translation>PXU&apos;s</translation>
    </message>
    <message>
        <source>Link statistics: none, the Bus monitor was not open during the visit.</source>
        <translation>Verbindingsstatistiek: geen, de busmonitor was tijdens het bezoek niet open.</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Locatie</translation>
    </message>
    <message>
        <source>Engineer</source>
        <translation>Technicus</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum en tijd</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Programmaversie</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Samenvatting</translation>
    </message>
    <message>
        <source>PXUs found</source>
        <translation>Gevonden PXU&apos;s</translation>
    </message>
    <message>
        <source>In fault</source>
        <translation>In storing</translation>
    </message>
    <message>
        <source>Disconnected during the visit</source>
        <translation>Losgekoppeld tijdens het bezoek</translation>
    </message>
    <message>
        <source>Settings not compliant</source>
        <translation>Instellingen niet conform</translation>
    </message>
    <message>
        <source>Settings not read</source>
        <translation>Instellingen niet gelezen</translation>
    </message>
    <message>
        <source>No PXU was found on the bus.</source>
        <translation>Er is geen PXU op de bus gevonden.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Aarde</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Versterker</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>niet gelezen</translation>
    </message>
    <message>
        <source>compliant</source>
        <translation>conform</translation>
    </message>
    <message>
        <source>not compliant</source>
        <translation>niet conform</translation>
    </message>
    <message>
        <source>Commissioning</source>
        <translation>Inbedrijfstelling</translation>
    </message>
    <message>
        <source>Fault Finding</source>
        <translation>Foutzoeken</translation>
    </message>
    <message>
        <source>No tracking run since the program started.</source>
        <translation>Geen tracering sinds de start van het programma.</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Beëindigd</translation>
    </message>
    <message>
        <source>Tracking mode</source>
        <translation>Traceermodus</translation>
    </message>
    <message>
        <source>Primary side</source>
        <translation>Primaire kant</translation>
    </message>
    <message>
        <source>Secondary side</source>
        <translation>Secundaire kant</translation>
    </message>
    <message>
        <source>OBX count</source>
        <translation>Aantal OBX&apos;en</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultaat</translation>
    </message>
    <message>
        <source>PXU %1</source>
        <translation>PXU %1</translation>
    </message>
    <message>
        <source>PXU %1: %2</source>
        <translation>PXU %1: %2</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Polled</source>
        <translation>Uitgelezen</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nooit</translation>
    </message>
    <message>
        <source>The PXU did not answer during the visit.</source>
        <translation>De PXU heeft tijdens het bezoek niet geantwoord.</translation>
    </message>
    <message>
        <source>The PXU does not answer; values of its last answer, %1.</source>
        <translation>De PXU antwoordt niet; waarden van zijn laatste antwoord, %1.</translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation>Primaire poort (V)</translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation>Primaire poort (mA)</translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation>Secundaire poort (V)</translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation>Secundaire poort (mA)</translation>
    </message>
    <message>
        <source>General fault output</source>
        <translation>Algemene storingsuitgang</translation>
    </message>
    <message>
        <source>Open detection</source>
        <translation>Onderbrekingsdetectie</translation>
    </message>
    <message>
        <source>Open detection delay</source>
        <translation>Vertraging onderbrekingsdetectie</translation>
    </message>
    <message>
        <source>Earth leakage detection</source>
        <translation>Aardlekdetectie</translation>
    </message>
    <message>
        <source>Earth wire open detection</source>
        <translation>Detectie onderbroken aardedraad</translation>
    </message>
    <message>
        <source>Start in service mode</source>
        <translation>Starten in servicemodus</translation>
    </message>
    <message>
        <source>Audio mute</source>
        <translation>Audio gedempt</translation>
    </message>
    <message>
        <source>Amplifier detection</source>
        <translation>Versterkerdetectie</translation>
    </message>
    <message>
        <source>Number of OBXs</source>
        <translation>Aantal OBX&apos;en</translation>
    </message>
    <message>
        <source>on</source>
        <translation>aan</translation>
    </message>
    <message>
        <source>off</source>
        <translation>uit</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Settings: not read, the PXU did not answer.</source>
        <translation>Instellingen: niet gelezen, de PXU heeft niet geantwoord.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>Complies</source>
        <translation>Conform</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nee</translation>
    </message>
    <message>
        <source>Link statistics: no exchange recorded.</source>
        <translation>Verbindingsstatistiek: geen uitwisseling vastgelegd.</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Verzoeken</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Antwoorden</translation>
    </message>
    <message>
        <source>Time-outs</source>
        <translation>Time-outs</translation>
    </message>
    <message>
        <source>Bad checks</source>
        <translation>Foute controles</translation>
    </message>
    <message>
        <source>Refusals</source>
        <translation>Weigeringen</translation>
    </message>
    <message>
        <source>Retries</source>
        <translation>Herhalingen</translation>
    </message>
    <message>
        <source>Implausible</source>
        <translation>Onwaarschijnlijk</translation>
    </message>
    <message>
        <source>Wrong address</source>
        <translation>Verkeerd adres</translation>
    </message>
    <message>
        <source>Wrong kind</source>
        <translation>Verkeerde soort</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latentie (ms)</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Opmerkingen</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Handtekening</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>The PXU did not answer its latest polls; these values are from %1.</source>
        <translation>De PXU heeft niet op zijn laatste uitlezingen geantwoord; deze waarden zijn van %1.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Niet gevonden</translation>
    </message>
    <message>
        <source>Not found during this visit</source>
        <translation>Niet gevonden tijdens dit bezoek</translation>
    </message>
    <message>
        <source>These PXUs were expected on this bus but did not answer.</source>
        <translation>Deze PXU&apos;s werden op deze bus verwacht maar antwoordden niet.</translation>
    </message>
    <message>
        <source>These PXUs were seen on this port before but did not answer.</source>
        <translation>Deze PXU&apos;s zijn eerder op deze poort gezien maar antwoordden niet.</translation>
    </message>
    <message>
        <source>Found</source>
        <translation>Gevonden</translation>
    </message>
</context>
<context>
    <name>SiteReportWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Kan %1 niet schrijven: %2</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>de PDF kon niet worden begonnen</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Pagina %1 van %2</translation>
    </message>
</context>
<context>
    <name>StatusIndicators</name>
    <message>
        <source>Service mode lamp</source>
        <translation>Lamp servicemodus</translation>
    </message>
    <message>
        <source>Open, short or leakage lamp</source>
        <translation>Lamp onderbreking, kortsluiting of lek</translation>
    </message>
    <message>
        <source>Earth fault lamp</source>
        <translation>Lamp aardfout</translation>
    </message>
    <message>
        <source>Settings lamp</source>
        <translation>Lamp instellingen</translation>
    </message>
    <message>
        <source>Blinking fast: a condition present now</source>
        <translation>Knippert snel: een toestand die nu aanwezig is</translation>
    </message>
    <message>
        <source>Blinking slowly: a condition held in a PXU&apos;s memory</source>
        <translation>Knippert langzaam: een toestand in het geheugen van een PXU</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
</context>
<context>
    <name>ViewMarks</name>
    <message>
        <source>Not yet confirmed: the line shows damage; the next reply will confirm it</source>
        <translation>Nog niet bevestigd: de lijn vertoont fouten; het volgende antwoord bevestigt het</translation>
    </message>
    <message>
        <source>Not yet confirmed: this PXU was seen here before; the scan under way will confirm it</source>
        <translation>Nog niet bevestigd: deze PXU is hier eerder gezien; de lopende scan zal hem bevestigen</translation>
    </message>
    <message>
        <source>Disconnected since %1</source>
        <translation>Verbroken sinds %1</translation>
    </message>
    <message>
        <source>No reply since %1: the values shown are the last ones this PXU sent</source>
        <translation>Geen antwoord sinds %1: de getoonde waarden zijn de laatste die deze PXU stuurde</translation>
    </message>
    <message>
        <source>No reply since %1: no values of this PXU were received</source>
        <translation>Geen antwoord sinds %1: er zijn geen waarden van deze PXU ontvangen</translation>
    </message>
    <message>
        <source>%1 s old</source>
        <translation>%1 s oud</translation>
    </message>
    <message>
        <source>Latest sample of this PXU, from %1 (%2); the next poll brings a new one</source>
        <translation>Laatste meting van deze PXU, van %1 (%2); de volgende poll brengt een nieuwe</translation>
    </message>
</context>
</TS>
