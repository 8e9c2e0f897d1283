<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>%1 was developed with the Qt framework %2.
Qt is licensed under the GNU Lesser General Public License (LGPL) version 3.</source>
        <translation>%1 a été développé avec le framework Qt %2.
Qt est distribué sous la licence publique générale limitée GNU (LGPL) version 3.</translation>
    </message>
    <message>
        <source>This application is based in part on the work of the Qwt project.
The source code of Qwt can be found at %1.</source>
        <translation>Cette application repose en partie sur les travaux du projet Qwt.
Le code source de Qwt est disponible sur %1.</translation>
    </message>
    <message>
        <source>Copyright %1 %2. All rights reserved.</source>
        <translation>Copyright %1 %2. Tous droits réservés.</translation>
    </message>
    <message>
        <source>This software is supplied by %1 &quot;as is&quot;, without warranties of any kind, express or implied. In no event shall %1 be liable for any damages arising from the use of this software.</source>
        <translation>Ce logiciel est fourni par %1 « en l&apos;état », sans garantie d&apos;aucune sorte, expresse ou implicite. %1 ne saurait en aucun cas être tenu responsable des dommages résultant de l&apos;utilisation de ce logiciel.</translation>
    </message>
    <message>
        <source>The source code of the LGPL-licensed parts can be obtained from your distributor.</source>
        <translation>Le code source des parties sous licence LGPL peut être obtenu auprès de votre distributeur.</translation>
    </message>
    <message>
        <source>The licence texts belong in a &quot;licenses&quot; folder of this application, but none was found.</source>
        <translation>Les textes des licences devraient se trouver dans un dossier « licenses » de cette application, mais aucun n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>Copies of these licences and of this application&apos;s own terms are in the folder %1.</source>
        <translation>Des copies de ces licences et des conditions propres à cette application se trouvent dans le dossier %1.</translation>
    </message>
    <message>
        <source>%1 version %2</source>
        <translation>%1 version %2</translation>
    </message>
</context>
<context>
    <name>BuiltInSimulator</name>
    <message>
        <source>No scenario named &quot;%1&quot;.</source>
        <translation>Aucun scénario nommé « %1 ».</translation>
    </message>
</context>
<context>
    <name>BusMonitorWindow</name>
    <message>
        <source>Bus monitor</source>
        <translation>Moniteur du bus</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Freeze the table; exchanges keep being counted and appear on resume</source>
        <translation>Figer le tableau ; les échanges restent comptés et apparaissent à la reprise</translation>
    </message>
    <message>
        <source>Auto-scroll</source>
        <translation>Défilement auto</translation>
    </message>
    <message>
        <source>PXU:</source>
        <translation>PXU :</translation>
    </message>
    <message>
        <source>Outcome:</source>
        <translation>Résultat :</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Save table...</source>
        <translation>Enregistrer le tableau...</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Reset statistics</source>
        <translation>Remettre à zéro</translation>
    </message>
    <message>
        <source>Save statistics...</source>
        <translation>Enregistrer les statistiques...</translation>
    </message>
    <message>
        <source>Decode a frame</source>
        <translation>Décoder une trame</translation>
    </message>
    <message>
        <source>Hex bytes:</source>
        <translation>Octets hex :</translation>
    </message>
    <message>
        <source>Paste a frame, e.g. 01 30 35 73 78 30 33 ... 04</source>
        <translation>Collez une trame, p. ex. 01 30 35 73 78 30 33 ... 04</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
    </message>
    <message>
        <source>Meaning:</source>
        <translation>Signification :</translation>
    </message>
    <message>
        <source>Check:</source>
        <translation>Contrôle :</translation>
    </message>
    <message>
        <source>Poll cycle: %1 ms    Bus load: %2 %    Exchanges: %3</source>
        <translation>Cycle d&apos;interrogation : %1 ms    Charge du bus : %2 %    Échanges : %3</translation>
    </message>
    <message>
        <source>All outcomes</source>
        <translation>Tous les résultats</translation>
    </message>
    <message>
        <source>Problems only</source>
        <translation>Problèmes seulement</translation>
    </message>
    <message>
        <source>%1 of %2 lines shown (at most %3 kept)</source>
        <translation>%1 lignes affichées sur %2 (%3 au plus conservées)</translation>
    </message>
    <message>
        <source>%1 older lines dropped</source>
        <translation>%1 lignes anciennes supprimées</translation>
    </message>
    <message>
        <source>paused, %1 lines waiting</source>
        <translation>en pause, %1 lignes en attente</translation>
    </message>
    <message>
        <source>%1 exchanges lost: the monitor fell behind the bus</source>
        <translation>%1 échanges perdus : le moniteur n&apos;a pas suivi le bus</translation>
    </message>
    <message>
        <source>not recording</source>
        <translation>enregistrement arrêté</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Save exchanges</source>
        <translation>Enregistrer les échanges</translation>
    </message>
    <message>
        <source>Save statistics</source>
        <translation>Enregistrer les statistiques</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>Le fichier %1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Not hex bytes: type pairs of hex digits, such as 01 46 45 04.</source>
        <translation>Pas des octets hex : tapez des paires de chiffres hexadécimaux, comme 01 46 45 04.</translation>
    </message>
    <message>
        <source>All PXUs</source>
        <translation>Tous les PXU</translation>
    </message>
    <message>
        <source>statistics saved to %1</source>
        <translation>statistiques enregistrées dans %1</translation>
    </message>
    <message numerus="yes">
        <source>%n lines saved to %1</source>
        <translation>
            <numerusform>%n ligne enregistrée dans %1</numerusform>
            <numerusform>%n lignes enregistrées dans %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy hex</source>
        <translation>Copier l&apos;hexadécimal</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>Décoder</translation>
    </message>
    <message>
        <source>Show only PXU %1</source>
        <translation>Afficher seulement le PXU %1</translation>
    </message>
</context>
<context>
    <name>CommandLineOptions</name>
    <message>
        <source>Service tool for PXU loop drivers on an RS-485 bus.</source>
        <translation>Outil de maintenance pour les pilotes de boucle PXU sur un bus RS-485.</translation>
    </message>
    <message>
        <source>Lists the options.</source>
        <translation>Affiche les options.</translation>
    </message>
    <message>
        <source>Uses the serial port &lt;name&gt; for this run instead of the stored one.</source>
        <translation>Utilise le port série &lt;name&gt; pour cette session au lieu du port enregistré.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nom</translation>
    </message>
    <message>
        <source>Runs on the built-in simulated bus, with the given scenario (a scenario file or the name of a built-in scenario) or the demo bus.</source>
        <translation>Fonctionne sur le bus simulé intégré, avec le scénario indiqué (un fichier de scénario ou le nom d&apos;un scénario intégré) ou le bus de démonstration.</translation>
    </message>
    <message>
        <source>Scenario of --simulate.</source>
        <translation>Scénario de --simulate.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Argument inattendu : %1</translation>
    </message>
    <message>
        <source>--port needs a port name.</source>
        <translation>--port demande un nom de port.</translation>
    </message>
    <message>
        <source>--port and --simulate cannot be used together.</source>
        <translation>--port et --simulate ne peuvent pas être utilisés ensemble.</translation>
    </message>
    <message>
        <source>Shows the name and version of the program.</source>
        <translation>Affiche le nom et la version du programme.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>--open-log needs a file name.</source>
        <translation>--open-log demande un nom de fichier.</translation>
    </message>
    <message>
        <source>Shows the data log &lt;file&gt; in the log viewer alone, without the bus.</source>
        <translation>Affiche le journal de données &lt;file&gt; dans la visionneuse seule, sans le bus.</translation>
    </message>
</context>
<context>
    <name>DisconnectNotice</name>
    <message>
        <source>Dismiss</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>PXU&apos;s disconnected: %1</source>
        <translation>PXU déconnectés : %1</translation>
    </message>
</context>
<context>
    <name>DisconnectSecondaryPortDialog</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Disconnect the secondary port when locating earth leakage.</source>
        <translation>Débranchez le port secondaire pour localiser une fuite à la terre.</translation>
    </message>
</context>
<context>
    <name>ExchangeDecoder</name>
    <message>
        <source>fault output</source>
        <translation>sortie de défaut</translation>
    </message>
    <message>
        <source>earth leakage</source>
        <translation>fuite à la terre</translation>
    </message>
    <message>
        <source>earth open</source>
        <translation>terre ouverte</translation>
    </message>
    <message>
        <source>service mode start</source>
        <translation>démarrage en mode maintenance</translation>
    </message>
    <message>
        <source>amplifier detection</source>
        <translation>détection de l&apos;amplificateur</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>mute on</source>
        <translation>sourdine activée</translation>
    </message>
    <message>
        <source>mute off</source>
        <translation>sourdine désactivée</translation>
    </message>
    <message>
        <source>%1 characters, expected %2</source>
        <translation>%1 caractères, %2 attendus</translation>
    </message>
    <message>
        <source>unexpected data &quot;%1&quot;</source>
        <translation>données inattendues « %1 »</translation>
    </message>
    <message>
        <source>value &quot;%1&quot; cannot be read</source>
        <translation>valeur « %1 » illisible</translation>
    </message>
    <message>
        <source>Name change</source>
        <translation>Changement de nom</translation>
    </message>
    <message>
        <source>OBX count change</source>
        <translation>Changement du nombre d&apos;OBX</translation>
    </message>
    <message>
        <source>OBX count %1</source>
        <translation>nombre d&apos;OBX %1</translation>
    </message>
    <message>
        <source>Flags change</source>
        <translation>Changement des options</translation>
    </message>
    <message>
        <source>flags %1</source>
        <translation>options %1</translation>
    </message>
    <message>
        <source>Mute change</source>
        <translation>Changement de sourdine</translation>
    </message>
    <message>
        <source>Open detection delay change</source>
        <translation>Changement du délai de détection d&apos;ouverture</translation>
    </message>
    <message>
        <source>open detection delay %1</source>
        <translation>délai de détection d&apos;ouverture %1</translation>
    </message>
    <message>
        <source>change %1</source>
        <translation>changement %1</translation>
    </message>
    <message>
        <source>OBX reset</source>
        <translation>Réinitialisation OBX</translation>
    </message>
    <message>
        <source>PXU reset</source>
        <translation>Réinitialisation PXU</translation>
    </message>
    <message>
        <source>Factory reset</source>
        <translation>Réinitialisation d&apos;usine</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Mode maintenance</translation>
    </message>
    <message>
        <source>action &quot;%1&quot;</source>
        <translation>action « %1 »</translation>
    </message>
    <message>
        <source>Firmware request</source>
        <translation>Demande du micrologiciel</translation>
    </message>
    <message>
        <source>Name request</source>
        <translation>Demande du nom</translation>
    </message>
    <message>
        <source>request %1</source>
        <translation>demande %1</translation>
    </message>
    <message>
        <source>Status request</source>
        <translation>Demande d&apos;état</translation>
    </message>
    <message>
        <source>Settings request</source>
        <translation>Demande des réglages</translation>
    </message>
    <message>
        <source>End of write</source>
        <translation>Fin d&apos;écriture</translation>
    </message>
    <message>
        <source>execute %1</source>
        <translation>exécution %1</translation>
    </message>
    <message>
        <source>command group &quot;%1&quot;</source>
        <translation>groupe de commandes « %1 »</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>pas d&apos;adresse</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>Sondage</translation>
    </message>
    <message>
        <source>no command after the address</source>
        <translation>pas de commande après l&apos;adresse</translation>
    </message>
    <message>
        <source>every PXU</source>
        <translation>tous les PXU</translation>
    </message>
    <message>
        <source>Status reply</source>
        <translation>Réponse d&apos;état</translation>
    </message>
    <message>
        <source>fields that are not hex digits</source>
        <translation>champs non hexadécimaux</translation>
    </message>
    <message>
        <source>%1, loop %2, earth %3, amplifier %4, primary %5, secondary %6</source>
        <translation>%1, boucle %2, terre %3, amplificateur %4, primaire %5, secondaire %6</translation>
    </message>
    <message>
        <source>Settings reply</source>
        <translation>Réponse des réglages</translation>
    </message>
    <message>
        <source>name %1, %2, OBX count %3, flags %4, open detection delay %5</source>
        <translation>nom %1, %2, nombre d&apos;OBX %3, options %4, délai de détection d&apos;ouverture %5</translation>
    </message>
    <message>
        <source>Firmware reply</source>
        <translation>Réponse du micrologiciel</translation>
    </message>
    <message>
        <source>Name reply</source>
        <translation>Réponse du nom</translation>
    </message>
    <message>
        <source>too short</source>
        <translation>trop court</translation>
    </message>
    <message>
        <source>the text does not decode</source>
        <translation>texte indéchiffrable</translation>
    </message>
    <message>
        <source>Write result</source>
        <translation>Résultat d&apos;écriture</translation>
    </message>
    <message>
        <source>no result code</source>
        <translation>pas de code de résultat</translation>
    </message>
    <message>
        <source>code %1: stored</source>
        <translation>code %1 : enregistré</translation>
    </message>
    <message>
        <source>code %1: refused</source>
        <translation>code %1 : refusé</translation>
    </message>
    <message>
        <source>unknown reply header &quot;%1&quot;</source>
        <translation>en-tête de réponse inconnu « %1 »</translation>
    </message>
    <message>
        <source>check digits %1, expected %2</source>
        <translation>chiffres de contrôle %1, %2 attendus</translation>
    </message>
    <message>
        <source>no end byte</source>
        <translation>pas d&apos;octet de fin</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>accepté</translation>
    </message>
    <message>
        <source>NAK</source>
        <translation>NAK</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>refusé</translation>
    </message>
    <message>
        <source>no start byte</source>
        <translation>pas d&apos;octet de début</translation>
    </message>
    <message>
        <source>no bytes</source>
        <translation>aucun octet</translation>
    </message>
    <message>
        <source>noise before the start: %1</source>
        <translation>parasites avant le début : %1</translation>
    </message>
    <message>
        <source>followed by %1</source>
        <translation>suivi de %1</translation>
    </message>
    <message>
        <source>Text reply</source>
        <translation>Réponse texte</translation>
    </message>
</context>
<context>
    <name>ExchangeLogModel</name>
    <message>
        <source>request</source>
        <translation>requête</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>erroné</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>accepté</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>refusé</translation>
    </message>
    <message>
        <source>bad check</source>
        <translation>contrôle erroné</translation>
    </message>
    <message>
        <source>wrong address</source>
        <translation>mauvaise adresse</translation>
    </message>
    <message>
        <source>wrong kind</source>
        <translation>mauvais type</translation>
    </message>
    <message>
        <source>implausible</source>
        <translation>invraisemblable</translation>
    </message>
    <message>
        <source>time-out</source>
        <translation>délai dépassé</translation>
    </message>
    <message>
        <source>no reply expected</source>
        <translation>aucune réponse attendue</translation>
    </message>
    <message>
        <source>retry %1</source>
        <translation>répétition %1</translation>
    </message>
    <message>
        <source>not a frame</source>
        <translation>pas une trame</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>reply</source>
        <translation>réponse</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Sens</translation>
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
        <translation>Texte</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Signification</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latence (ms)</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>unconfirmed</source>
        <translation>non confirmé</translation>
    </message>
    <message>
        <source>late reply</source>
        <translation>réponse tardive</translation>
    </message>
</context>
<context>
    <name>FileLogger</name>
    <message>
        <source>Device Id</source>
        <translation>Id de l&apos;appareil</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation>Port primaire (V)</translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation>Port primaire (mA)</translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation>Port secondaire (V)</translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation>Port secondaire (mA)</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Amplificateur</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Horodatage</translation>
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
        <translation>Nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>General Fault Output</source>
        <translation>Sortie de défaut général</translation>
    </message>
    <message>
        <source>Open Detection</source>
        <translation>Détection d&apos;ouverture</translation>
    </message>
    <message>
        <source>Open Detection Delay</source>
        <translation>Délai de détection d&apos;ouverture</translation>
    </message>
    <message>
        <source>Earth Leakage Detection</source>
        <translation>Détection de fuite à la terre</translation>
    </message>
    <message>
        <source>Earth Wire Open Detection</source>
        <translation>Détection d&apos;ouverture du fil de terre</translation>
    </message>
    <message>
        <source>Start In Service Mode</source>
        <translation>Démarrer en mode maintenance</translation>
    </message>
    <message>
        <source>Amplifier Detection</source>
        <translation>Détection de l&apos;amplificateur</translation>
    </message>
    <message>
        <source>Number of OBX&apos;s</source>
        <translation>Nombre d&apos;OBX</translation>
    </message>
    <message>
        <source>Firmware Id</source>
        <translation>Id du micrologiciel</translation>
    </message>
    <message>
        <source>Generated by Pelorin Dezivid.</source>
        <translation>Généré par Pelorin Dezivid.</translation>
    </message>
    <message>
        <source>PXU %1 (line %2)</source>
        <translation>PXU %1 (ligne %2)</translation>
    </message>
    <message>
        <source>PXU %1 refused the settings (code %2).</source>
        <translation>Le PXU %1 a refusé les réglages (code %2).</translation>
    </message>
    <message>
        <source>No PXU is on the bus.</source>
        <translation>Aucun PXU n&apos;est sur le bus.</translation>
    </message>
    <message>
        <source>Nothing was written; the first problem is in %1.</source>
        <translation>Rien n&apos;a été écrit ; le premier problème se trouve en %1.</translation>
    </message>
    <message>
        <source>Nothing was written: %1.</source>
        <translation>Rien n&apos;a été écrit : %1.</translation>
    </message>
    <message>
        <source>Nothing was written: no line of the file is for a PXU on the bus.</source>
        <translation>Rien n&apos;a été écrit : aucune ligne du fichier ne concerne un PXU présent sur le bus.</translation>
    </message>
    <message>
        <source>No acknowledgement from PXU %1; the settings may not be stored.</source>
        <translation>Pas d&apos;acquittement du PXU %1 ; les réglages ne sont peut-être pas enregistrés.</translation>
    </message>
    <message>
        <source>Not on the bus, not written: %1.</source>
        <translation>Absents du bus, non écrits : %1.</translation>
    </message>
    <message>
        <source>No line in the file for PXU %1: not changed.</source>
        <translation>Aucune ligne dans le fichier pour le PXU %1 : inchangé.</translation>
    </message>
    <message>
        <source>Not found during this visit: PXU %1</source>
        <translation>Non trouvés lors de cette visite : PXU %1</translation>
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
        <translation>Requêtes</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Time-outs</source>
        <translation>Délais dépassés</translation>
    </message>
    <message>
        <source>Bad checks</source>
        <translation>Contrôles erronés</translation>
    </message>
    <message>
        <source>Refusals</source>
        <translation>Refus</translation>
    </message>
    <message>
        <source>Retries</source>
        <translation>Répétitions</translation>
    </message>
    <message>
        <source>Implausible</source>
        <translation>Invraisemblables</translation>
    </message>
    <message>
        <source>Wrong address</source>
        <translation>Mauvaise adresse</translation>
    </message>
    <message>
        <source>Wrong kind</source>
        <translation>Mauvais type</translation>
    </message>
    <message>
        <source>Min (ms)</source>
        <translation>Min (ms)</translation>
    </message>
    <message>
        <source>Mean (ms)</source>
        <translation>Moyenne (ms)</translation>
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
        <translation>Cycle d&apos;interrogation (ms)</translation>
    </message>
    <message>
        <source>Bus load (%)</source>
        <translation>Charge du bus (%)</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Amplificateur</translation>
    </message>
    <message>
        <source>Primary V</source>
        <translation>Primaire V</translation>
    </message>
    <message>
        <source>Primary mA</source>
        <translation>Primaire mA</translation>
    </message>
    <message>
        <source>Secondary V</source>
        <translation>Secondaire V</translation>
    </message>
    <message>
        <source>Secondary mA</source>
        <translation>Secondaire mA</translation>
    </message>
    <message>
        <source>Row time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Court-circuit</translation>
    </message>
    <message>
        <source>no row</source>
        <translation>aucune ligne</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Curseur</translation>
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
        <translation>Déconnecté</translation>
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
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>State: %1 → %2</source>
        <translation>État : %1 → %2</translation>
    </message>
    <message>
        <source>Loop: %1 → %2</source>
        <translation>Boucle : %1 → %2</translation>
    </message>
    <message>
        <source>Earth: %1 → %2</source>
        <translation>Terre : %1 → %2</translation>
    </message>
    <message>
        <source>Amplifier: %1 → %2</source>
        <translation>Amplificateur : %1 → %2</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Answering again: %1</source>
        <translation>Répond à nouveau : %1</translation>
    </message>
    <message>
        <source>No rows for %1</source>
        <translation>Aucune ligne pendant %1</translation>
    </message>
    <message>
        <source>Gap in the log: %1</source>
        <translation>Interruption du journal : %1</translation>
    </message>
    <message>
        <source>Logging started again</source>
        <translation>Journalisation redémarrée</translation>
    </message>
    <message>
        <source>all</source>
        <translation>tous</translation>
    </message>
    <message>
        <source>%1, line %2 of %3</source>
        <translation>%1, ligne %2 de %3</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>PXU</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Logging started again, clock %1 back</source>
        <translation>Journalisation redémarrée, horloge reculée de %1</translation>
    </message>
    <message>
        <source>Clock set back by %1</source>
        <translation>Horloge reculée de %1</translation>
    </message>
</context>
<context>
    <name>LogEventPane</name>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Amplificateur</translation>
    </message>
    <message>
        <source>Disconnected and back</source>
        <translation>Déconnexion et retour</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Interruption</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No log open.</source>
        <translation>Aucun journal ouvert.</translation>
    </message>
    <message>
        <source>No event matches the filter.</source>
        <translation>Aucun événement ne correspond au filtre.</translation>
    </message>
    <message>
        <source>No events in this log.</source>
        <translation>Aucun événement dans ce journal.</translation>
    </message>
    <message>
        <source>Ticked PXUs</source>
        <translation>PXU cochés</translation>
    </message>
    <message>
        <source>All PXUs</source>
        <translation>Tous les PXU</translation>
    </message>
    <message>
        <source>Search events</source>
        <translation>Rechercher des événements</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <translation>◀ Précédent</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <translation>Suivant ▶</translation>
    </message>
    <message>
        <source>The previous event of the selected PXU (Ctrl+Left)</source>
        <translation>L&apos;événement précédent du PXU sélectionné (Ctrl+Gauche)</translation>
    </message>
    <message>
        <source>The next event of the selected PXU (Ctrl+Right)</source>
        <translation>L&apos;événement suivant du PXU sélectionné (Ctrl+Droite)</translation>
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
        <translation>Primaire V</translation>
    </message>
    <message>
        <source>Primary mA</source>
        <translation>Primaire mA</translation>
    </message>
    <message>
        <source>Secondary V</source>
        <translation>Secondaire V</translation>
    </message>
    <message>
        <source>Secondary mA</source>
        <translation>Secondaire mA</translation>
    </message>
</context>
<context>
    <name>LogStateBands</name>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Amplificateur</translation>
    </message>
</context>
<context>
    <name>LogViewerWindow</name>
    <message>
        <source>Reading stopped: only the part read so far is shown.</source>
        <translation>Lecture arrêtée : seule la partie déjà lue est affichée.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Data Log Viewer</source>
        <translation>Visionneuse de journaux</translation>
    </message>
    <message>
        <source>Open Logs...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Whole Log</source>
        <translation>Tout le journal</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom -</translation>
    </message>
    <message>
        <source>Export PNG...</source>
        <translation>Exporter PNG...</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Exporter CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Unread Lines...</source>
        <translation>Lignes illisibles...</translation>
    </message>
    <message>
        <source>PXUs</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Readings and states</source>
        <translation>Mesures et états</translation>
    </message>
    <message>
        <source>Events (click to go there)</source>
        <translation>Événements (cliquer pour y aller)</translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation>Port primaire (V)</translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation>Port primaire (mA)</translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation>Port secondaire (V)</translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation>Port secondaire (mA)</translation>
    </message>
    <message>
        <source>State band</source>
        <translation>Bande d&apos;état</translation>
    </message>
    <message>
        <source>Loop band</source>
        <translation>Bande de boucle</translation>
    </message>
    <message>
        <source>Earth band</source>
        <translation>Bande de terre</translation>
    </message>
    <message>
        <source>Amplifier band</source>
        <translation>Bande d&apos;amplificateur</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Lecture de %1...</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>de %1 à %2</translation>
    </message>
    <message>
        <source>Open a data log written by this program.</source>
        <translation>Ouvrez un journal de données écrit par ce programme.</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n ligne</numerusform>
            <numerusform>%n lignes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PXU(s)</source>
        <translation>
            <numerusform>%n PXU</numerusform>
            <numerusform>%n PXU</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) could not be read</source>
        <translation>
            <numerusform>%n ligne illisible</numerusform>
            <numerusform>%n lignes illisibles</numerusform>
        </translation>
    </message>
    <message>
        <source>(still reading)</source>
        <translation>(lecture en cours)</translation>
    </message>
    <message>
        <source>not a data line</source>
        <translation>pas une ligne de données</translation>
    </message>
    <message>
        <source>not a bus address</source>
        <translation>pas une adresse de bus</translation>
    </message>
    <message>
        <source>not a time</source>
        <translation>pas une heure</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>pas un nombre</translation>
    </message>
    <message>
        <source>cut short at the end of the file</source>
        <translation>coupée à la fin du fichier</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, ligne %2 : %3</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
    <message>
        <source>Lines that could not be read</source>
        <translation>Lignes qui n&apos;ont pas pu être lues</translation>
    </message>
    <message>
        <source>Open Data Logs</source>
        <translation>Ouvrir des journaux de données</translation>
    </message>
    <message>
        <source>Data logs (*.csv);;All files (*)</source>
        <translation>Journaux de données (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>Exporter en PNG</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Impossible d&apos;écrire %1.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Tick every PXU (Ctrl+A in the list)</source>
        <translation>Cocher tous les PXU (Ctrl+A dans la liste)</translation>
    </message>
    <message>
        <source>Tick no PXU (Ctrl+Shift+A in the list)</source>
        <translation>Ne cocher aucun PXU (Ctrl+Maj+A dans la liste)</translation>
    </message>
    <message>
        <source>too long for a data line</source>
        <translation>trop longue pour une ligne de données</translation>
    </message>
    <message>
        <source>No PXU shown</source>
        <translation>Aucun PXU affiché</translation>
    </message>
    <message>
        <source>PXUs: %1</source>
        <translation>PXU : %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Reload Devices</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Global Status:</source>
        <translation>État global :</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>RÉGLAGES</translation>
    </message>
    <message>
        <source>SERVICE MODE</source>
        <translation>MAINTENANCE</translation>
    </message>
    <message>
        <source>OPEN/SHORT/LEAK</source>
        <translation>OUV./CC/FUITE</translation>
    </message>
    <message>
        <source>EARTH FAULT</source>
        <translation>DÉFAUT TERRE</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>Journal dans un fichier</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélectionné</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Log Every</source>
        <translation>Toutes les</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>PXU Actions</source>
        <translation>Actions PXU</translation>
    </message>
    <message>
        <source>Selected PXU</source>
        <translation>PXU sélectionné</translation>
    </message>
    <message>
        <source>OBX
Reset</source>
        <translation>Réinit.
OBX</translation>
    </message>
    <message>
        <source>PXU
Reset</source>
        <translation>Réinit.
PXU</translation>
    </message>
    <message>
        <source>Service
Mode</source>
        <translation>Mode
maint.</translation>
    </message>
    <message>
        <source>OBX
Tracking</source>
        <translation>Repérage
OBX</translation>
    </message>
    <message>
        <source>All PXU&apos;s</source>
        <translation>Tous les PXU</translation>
    </message>
    <message>
        <source>PXU Settings</source>
        <translation>Réglages PXU</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Enable General Fault Output</source>
        <translation>Sortie de défaut général</translation>
    </message>
    <message>
        <source>Enable Open Detection</source>
        <translation>Détection d&apos;ouverture</translation>
    </message>
    <message>
        <source>Open Detection Delay:</source>
        <translation>Délai de détection :</translation>
    </message>
    <message>
        <source>Enable Earth Leakage Detection</source>
        <translation>Détection de fuite à la terre</translation>
    </message>
    <message>
        <source>Enable Earth Wire Open Detection</source>
        <translation>Détection coupure fil de terre</translation>
    </message>
    <message>
        <source>Start in Service Mode</source>
        <translation>Démarrer en maintenance</translation>
    </message>
    <message>
        <source>Audio Mute</source>
        <translation>Audio coupé</translation>
    </message>
    <message>
        <source>Enable Amplifier Detection</source>
        <translation>Détection de l&apos;amplificateur</translation>
    </message>
    <message>
        <source>Number of OBX&apos;s:</source>
        <translation>Nombre d&apos;OBX :</translation>
    </message>
    <message>
        <source>Firmware ID:</source>
        <translation>Micrologiciel :</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message numerus="yes">
        <source>Available PXU&apos;s: %n.</source>
        <translation>
            <numerusform>PXU disponible : %n.</numerusform>
            <numerusform>PXU disponibles : %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Serial commands in queue: </source>
        <translation>Commandes série en attente : </translation>
    </message>
    <message>
        <source>Loading PXU device list...</source>
        <translation>Chargement de la liste des PXU...</translation>
    </message>
    <message>
        <source>Scanning for connected PXU&apos;s...  PXU&apos;s Checked %1, PXU&apos;s Found %2</source>
        <translation>Recherche des PXU connectés...  PXU vérifiés %1, PXU trouvés %2</translation>
    </message>
    <message>
        <source>Serial communication failed.</source>
        <translation>La communication série a échoué.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot establish the serial communication, check the serial port settings!</source>
        <translation>Impossible d&apos;établir la communication série, vérifiez les réglages du port série !</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Exporting PXU settings</source>
        <translation>Exportation des réglages PXU</translation>
    </message>
    <message>
        <source>Exporting PXU settings finished</source>
        <translation>Exportation des réglages PXU terminée</translation>
    </message>
    <message>
        <source>Exporting PXU settings finished!</source>
        <translation>Exportation des réglages PXU terminée !</translation>
    </message>
    <message>
        <source>Exporting PXU settings failed</source>
        <translation>L&apos;exportation des réglages PXU a échoué</translation>
    </message>
    <message>
        <source>Exporting PXU settings failed!</source>
        <translation>L&apos;exportation des réglages PXU a échoué !</translation>
    </message>
    <message>
        <source>Importing PXU settings</source>
        <translation>Importation des réglages PXU</translation>
    </message>
    <message>
        <source>Importing PXU settings finished</source>
        <translation>Importation des réglages PXU terminée</translation>
    </message>
    <message>
        <source>Importing PXU settings finished!</source>
        <translation>Importation des réglages PXU terminée !</translation>
    </message>
    <message>
        <source>Importing PXU settings failed</source>
        <translation>L&apos;importation des réglages PXU a échoué</translation>
    </message>
    <message>
        <source>Importing PXU settings failed!</source>
        <translation>L&apos;importation des réglages PXU a échoué !</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, not all PXU&apos;s are connected</source>
        <translation>L&apos;importation des réglages PXU a échoué, tous les PXU ne sont pas connectés</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, not all PXU&apos;s&apos; are connected!</source>
        <translation>L&apos;importation des réglages PXU a échoué, tous les PXU ne sont pas connectés !</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, settings are missing for connected PXU&apos;s</source>
        <translation>L&apos;importation des réglages PXU a échoué, des réglages manquent pour des PXU connectés</translation>
    </message>
    <message>
        <source>Importing PXU settings failed, settings are missing for connected PXU&apos;s!</source>
        <translation>L&apos;importation des réglages PXU a échoué, des réglages manquent pour des PXU connectés !</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Log File</source>
        <translation>Fichier journal</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Le fichier « %1 » ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>Connection restored at %1</source>
        <translation>Connexion rétablie à %1</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Déconnectés : %1</translation>
    </message>
    <message>
        <source>The serial port is gone; trying to open it again every 2 s</source>
        <translation>Le port série a disparu ; nouvel essai d&apos;ouverture toutes les 2 s</translation>
    </message>
    <message>
        <source>No answer from PXU&apos;s: %1</source>
        <translation>Aucune réponse des PXU : %1</translation>
    </message>
    <message>
        <source>Settings written to PXU %1.</source>
        <translation>Réglages écrits dans le PXU %1.</translation>
    </message>
    <message>
        <source>PXU %1 refused the settings (code %2): they were not stored.</source>
        <translation>Le PXU %1 a refusé les réglages (code %2) : ils n&apos;ont pas été enregistrés.</translation>
    </message>
    <message>
        <source>PXU %1 did not answer the settings write.</source>
        <translation>Le PXU %1 n&apos;a pas répondu à l&apos;écriture des réglages.</translation>
    </message>
    <message>
        <source>Save refused: the fields do not hold settings read from PXU %1. Press Undo to read them.</source>
        <translation>Enregistrement refusé : les champs ne contiennent pas de réglages lus dans le PXU %1. Appuyez sur Annuler pour les lire.</translation>
    </message>
    <message>
        <source>Bus monitor</source>
        <translation>Moniteur du bus</translation>
    </message>
    <message>
        <source>Reset all
OBX&apos;s</source>
        <translation>Réinit. tous
les OBX</translation>
    </message>
    <message>
        <source>Reset all
PXU&apos;s</source>
        <translation>Réinit. tous
les PXU</translation>
    </message>
    <message>
        <source>Service mode
for all</source>
        <translation>Maintenance
pour tous</translation>
    </message>
    <message>
        <source>last known at %1</source>
        <translation>dernières valeurs connues à %1</translation>
    </message>
    <message>
        <source>values %1</source>
        <translation>valeurs : %1</translation>
    </message>
    <message>
        <source>No PXU answered on this port.</source>
        <translation>Aucun PXU n&apos;a répondu sur ce port.</translation>
    </message>
    <message numerus="yes">
        <source>Reset the OBX&apos;s of all %n PXU&apos;s on the bus?</source>
        <translation>
            <numerusform>Réinitialiser les OBX du PXU du bus (%n) ?</numerusform>
            <numerusform>Réinitialiser les OBX des %n PXU du bus ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reset all %n PXU&apos;s on the bus?</source>
        <translation>
            <numerusform>Réinitialiser le PXU du bus (%n) ?</numerusform>
            <numerusform>Réinitialiser les %n PXU du bus ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Put all %n PXU&apos;s on the bus in service mode?</source>
        <translation>
            <numerusform>Mettre le PXU du bus (%n) en mode maintenance ?</numerusform>
            <numerusform>Mettre les %n PXU du bus en mode maintenance ?</numerusform>
        </translation>
    </message>
    <message>
        <source>It holds the values sent all the same.</source>
        <translation>Il contient pourtant les valeurs envoyées.</translation>
    </message>
    <message>
        <source>It now holds: %1.</source>
        <translation>Il contient maintenant : %1.</translation>
    </message>
    <message>
        <source>Site report...</source>
        <translation>Rapport de site...</translation>
    </message>
    <message>
        <source>View Log...</source>
        <translation>Voir journal...</translation>
    </message>
    <message>
        <source>PXU overview</source>
        <translation>Vue d&apos;ensemble des PXU</translation>
    </message>
    <message>
        <source>One row per PXU found; the checked row is the selected PXU.</source>
        <translation>Une ligne par PXU trouvé ; la ligne cochée est le PXU sélectionné.</translation>
    </message>
    <message>
        <source>Live plot</source>
        <translation>Courbe en direct</translation>
    </message>
    <message>
        <source>The port voltages and currents of the selected PXU over the last minutes.</source>
        <translation>Les tensions et courants des ports du PXU sélectionné pendant les dernières minutes.</translation>
    </message>
    <message>
        <source>Selected PXU values</source>
        <translation>Valeurs du PXU sélectionné</translation>
    </message>
    <message>
        <source>Reads the settings from the PXU again; changes not saved are dropped.</source>
        <translation>Relit les réglages du PXU ; les modifications non enregistrées sont abandonnées.</translation>
    </message>
    <message>
        <source>Puts the default values in the fields; nothing is sent until Save.</source>
        <translation>Met les valeurs par défaut dans les champs ; rien n&apos;est envoyé avant Enregistrer.</translation>
    </message>
    <message>
        <source>Writes the fields to the selected PXU.</source>
        <translation>Écrit les champs dans le PXU sélectionné.</translation>
    </message>
    <message>
        <source>Connection lost at %1</source>
        <translation>Connexion perdue à %1</translation>
    </message>
    <message>
        <source>Polling stopped at %1</source>
        <translation>Interrogation arrêtée à %1</translation>
    </message>
    <message>
        <source>(no answer)</source>
        <translation>(pas de réponse)</translation>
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
        <translation>Aucune réponse depuis %1</translation>
    </message>
    <message>
        <source>Latest sample from %1, %2 s old</source>
        <translation>Dernière mesure de %1, il y a %2 s</translation>
    </message>
</context>
<context>
    <name>ObxCountStore</name>
    <message>
        <source>The OBX count %1 is stored in the settings of PXU %2.</source>
        <translation>Le nombre d&apos;OBX %1 est enregistré dans les paramètres du PXU %2.</translation>
    </message>
    <message>
        <source>PXU %1 refused the OBX count (code %2): it was not stored.</source>
        <translation>Le PXU %1 a refusé le nombre d&apos;OBX (code %2) : il n&apos;a pas été enregistré.</translation>
    </message>
    <message>
        <source>PXU %1 did not answer the settings read: the OBX count was not written.</source>
        <translation>Le PXU %1 n&apos;a pas répondu à la lecture des paramètres : le nombre d&apos;OBX n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>PXU %1 did not answer the settings write: the OBX count may not be stored.</source>
        <translation>Le PXU %1 n&apos;a pas répondu à l&apos;écriture des paramètres : le nombre d&apos;OBX n&apos;est peut-être pas enregistré.</translation>
    </message>
</context>
<context>
    <name>ObxTracking</name>
    <message>
        <source>Primary Current</source>
        <translation>Courant primaire</translation>
    </message>
    <message>
        <source>Secondary Current</source>
        <translation>Courant secondaire</translation>
    </message>
    <message>
        <source>Factory Reset Countdown</source>
        <translation>Compte à rebours de la réinitialisation d&apos;usine</translation>
    </message>
    <message>
        <source>General Information</source>
        <translation>Informations générales</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode :</translation>
    </message>
    <message>
        <source>Loop:</source>
        <translation>Boucle :</translation>
    </message>
    <message>
        <source>Earth:</source>
        <translation>Terre :</translation>
    </message>
    <message>
        <source>Primary Side</source>
        <translation>Côté primaire</translation>
    </message>
    <message>
        <source>Approximate Number of OBX&apos;s Tracked:</source>
        <translation>Nombre approximatif d&apos;OBX repérés :</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Loop DC Leakage Detected: approximately at OBX:</source>
        <translation>Fuite CC de boucle détectée : environ à l&apos;OBX :</translation>
    </message>
    <message>
        <source>Earth Leakage Detected: approximately at OBX:</source>
        <translation>Fuite à la terre détectée : environ à l&apos;OBX :</translation>
    </message>
    <message>
        <source>Timeout:</source>
        <translation>Délai dépassé :</translation>
    </message>
    <message>
        <source>Secondary Side</source>
        <translation>Côté secondaire</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Start Tracking</source>
        <translation>Démarrer le repérage</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Loop is connected</source>
        <translation>La boucle est connectée</translation>
    </message>
    <message>
        <source>Primary side open detected</source>
        <translation>Ouverture détectée côté primaire</translation>
    </message>
    <message>
        <source>Primary side short detected</source>
        <translation>Court-circuit détecté côté primaire</translation>
    </message>
    <message>
        <source>Secondary side open detected</source>
        <translation>Ouverture détectée côté secondaire</translation>
    </message>
    <message>
        <source>Both sides open detected</source>
        <translation>Ouverture détectée des deux côtés</translation>
    </message>
    <message>
        <source>Primary side short detected and Secondary side open detected.</source>
        <translation>Court-circuit détecté côté primaire et ouverture détectée côté secondaire.</translation>
    </message>
    <message>
        <source>Secondary side short detected</source>
        <translation>Court-circuit détecté côté secondaire</translation>
    </message>
    <message>
        <source>Primary side open detected and Secondary side short detected.</source>
        <translation>Ouverture détectée côté primaire et court-circuit détecté côté secondaire.</translation>
    </message>
    <message>
        <source>Both sides short detected</source>
        <translation>Court-circuit détecté des deux côtés</translation>
    </message>
    <message numerus="yes">
        <source>Total OBX Count: %n</source>
        <translation>
            <numerusform>Nombre total d&apos;OBX : %n</numerusform>
            <numerusform>Nombre total d&apos;OBX : %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory reset started</source>
        <translation>Réinitialisation d&apos;usine lancée</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Select the type of action you want to execute.
 </source>
        <translation>Choisissez le type d&apos;action à exécuter.
 </translation>
    </message>
    <message>
        <source>Commissioning</source>
        <translation>Mise en service</translation>
    </message>
    <message>
        <source>Fault Finding</source>
        <translation>Recherche de défaut</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Disconnect the secondary port</source>
        <translation>Débranchez le port secondaire</translation>
    </message>
    <message>
        <source>Primary side is connected.</source>
        <translation>Le côté primaire est connecté.</translation>
    </message>
    <message>
        <source>Primary side open detected.</source>
        <translation>Ouverture détectée côté primaire.</translation>
    </message>
    <message>
        <source>Primary side short detected.</source>
        <translation>Court-circuit détecté côté primaire.</translation>
    </message>
    <message>
        <source>Secondary side is connected.</source>
        <translation>Le côté secondaire est connecté.</translation>
    </message>
    <message>
        <source>Secondary side open detected.</source>
        <translation>Ouverture détectée côté secondaire.</translation>
    </message>
    <message>
        <source>Secondary side short detected.</source>
        <translation>Court-circuit détecté côté secondaire.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Timeout: Side Connected</source>
        <translation>Délai dépassé : côté connecté</translation>
    </message>
    <message>
        <source>Timeout: Short Detected</source>
        <translation>Délai dépassé : court-circuit détecté</translation>
    </message>
    <message>
        <source>Timeout: Open Detected</source>
        <translation>Délai dépassé : ouverture détectée</translation>
    </message>
    <message>
        <source>Earth Leakage Detected!
</source>
        <translation>Fuite à la terre détectée !
</translation>
    </message>
    <message>
        <source>Loop DC Leakage Detected!
</source>
        <translation>Fuite CC de boucle détectée !
</translation>
    </message>
    <message>
        <source>Earth Leakage Detected: approximately at OBX: %1</source>
        <translation>Fuite à la terre détectée : environ à l&apos;OBX : %1</translation>
    </message>
    <message>
        <source>Loop DC Leakage Detected: approximately at OBX: %1</source>
        <translation>Fuite CC de boucle détectée : environ à l&apos;OBX : %1</translation>
    </message>
    <message>
        <source>Primary Side approximately at OBX: %1</source>
        <translation>Côté primaire environ à l&apos;OBX : %1</translation>
    </message>
    <message>
        <source>Secondary Side approximately at OBX: %1</source>
        <translation>Côté secondaire environ à l&apos;OBX : %1</translation>
    </message>
    <message>
        <source>OBX Tracking</source>
        <translation>Repérage OBX</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message numerus="yes">
        <source>%n OBXs were counted. Store this number in the settings of PXU %1?</source>
        <translation>
            <numerusform>%n OBX a été compté. Enregistrer ce nombre dans les paramètres du PXU %1 ?</numerusform>
            <numerusform>%n OBX ont été comptés. Enregistrer ce nombre dans les paramètres du PXU %1 ?</numerusform>
        </translation>
    </message>
    <message>
        <source>This action will start a factory reset of PXU %1. 
Are you sure you want to do this?</source>
        <translation>Cette action lance une réinitialisation d&apos;usine du PXU %1. 
Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>The PXU&apos;s settings return to their factory values: the fault and detection flags, the open detection delay, the audio mute and the number of OBX&apos;s (0).</source>
        <translation>Les réglages du PXU reviennent aux valeurs d&apos;usine : les options de défaut et de détection, le délai de détection d&apos;ouverture, la coupure audio et le nombre d&apos;OBX (0).</translation>
    </message>
    <message>
        <source>Commissioning: both ports feed the loop; the OBX&apos;s are counted from both sides.
Fault Finding: the secondary port is disconnected; the OBX&apos;s are counted from the primary port up to a short, an open or a leakage.</source>
        <translation>Mise en service : les deux ports alimentent la boucle ; les OBX sont comptés des deux côtés.
Recherche de défaut : le port secondaire est débranché ; les OBX sont comptés depuis le port primaire jusqu&apos;à un court-circuit, une ouverture ou une fuite.</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>PxuTexts</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Booting</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Quiescent</source>
        <translation>Au repos</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Mode maintenance</translation>
    </message>
    <message>
        <source>Obx reset executing</source>
        <translation>Réinitialisation OBX en cours</translation>
    </message>
    <message>
        <source>Obx reset failed</source>
        <translation>Réinitialisation OBX échouée</translation>
    </message>
    <message>
        <source>Obx reset done</source>
        <translation>Réinitialisation OBX effectuée</translation>
    </message>
    <message>
        <source>Factory reset executing</source>
        <translation>Réinitialisation d&apos;usine en cours</translation>
    </message>
    <message>
        <source>Factory reset failed</source>
        <translation>Réinitialisation d&apos;usine échouée</translation>
    </message>
    <message>
        <source>Factory reset done</source>
        <translation>Réinitialisation d&apos;usine effectuée</translation>
    </message>
    <message>
        <source>Check Settings</source>
        <translation>Vérifier les réglages</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvert</translation>
    </message>
    <message>
        <source>Open(memory)</source>
        <translation>Ouvert(mémoire)</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Court-circuit</translation>
    </message>
    <message>
        <source>Short + Open(memory)</source>
        <translation>Court-circuit + Ouvert(mémoire)</translation>
    </message>
    <message>
        <source>Short(memory)</source>
        <translation>Court-circuit(mémoire)</translation>
    </message>
    <message>
        <source>Short(memory) + Open</source>
        <translation>Court-circuit(mémoire) + Ouvert</translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory)</source>
        <translation>Court-circuit(mémoire) + Ouvert(mémoire)</translation>
    </message>
    <message>
        <source>DC Leakage</source>
        <translation>Fuite CC</translation>
    </message>
    <message>
        <source>Open + DC Leakage</source>
        <translation>Ouvert + Fuite CC</translation>
    </message>
    <message>
        <source>Open(memory) + DC Leakage</source>
        <translation>Ouvert(mémoire) + Fuite CC</translation>
    </message>
    <message>
        <source>Short + DC Leakage</source>
        <translation>Court-circuit + Fuite CC</translation>
    </message>
    <message>
        <source>Short + Open(memory) + DC Leakage</source>
        <translation>Court-circuit + Ouvert(mémoire) + Fuite CC</translation>
    </message>
    <message>
        <source>Short(memory) + DC Leakage</source>
        <translation>Court-circuit(mémoire) + Fuite CC</translation>
    </message>
    <message>
        <source>Short(memory) + Open + DC Leakage</source>
        <translation>Court-circuit(mémoire) + Ouvert + Fuite CC</translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory) + DC Leakage</source>
        <translation>Court-circuit(mémoire) + Ouvert(mémoire) + Fuite CC</translation>
    </message>
    <message>
        <source>DC Leakage(memory)</source>
        <translation>Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Open + DC Leakage(memory)</source>
        <translation>Ouvert + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Open(memory) + DC Leakage(memory)</source>
        <translation>Ouvert(mémoire) + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Short + DC Leakage(memory)</source>
        <translation>Court-circuit + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Short + Open(memory) + DC Leakage(memory)</source>
        <translation>Court-circuit + Ouvert(mémoire) + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Short(memory) + DC Leakage(memory)</source>
        <translation>Court-circuit(mémoire) + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Short(memory)+ Open + DC Leakage(memory)</source>
        <translation>Court-circuit(mémoire) + Ouvert + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory) + DC Leakage(memory)</source>
        <translation>Court-circuit(mémoire) + Ouvert(mémoire) + Fuite CC(mémoire)</translation>
    </message>
    <message>
        <source>Leakage</source>
        <translation>Fuite</translation>
    </message>
    <message>
        <source>Leakage + Open</source>
        <translation>Fuite + Ouvert</translation>
    </message>
    <message>
        <source>Leakage + Open(memory)</source>
        <translation>Fuite + Ouvert(mémoire)</translation>
    </message>
    <message>
        <source>Leakage(memory)</source>
        <translation>Fuite(mémoire)</translation>
    </message>
    <message>
        <source>Leakage(memory) + Open</source>
        <translation>Fuite(mémoire) + Ouvert</translation>
    </message>
    <message>
        <source>Leakage(memory) + Open(memory)</source>
        <translation>Fuite(mémoire) + Ouvert(mémoire)</translation>
    </message>
    <message>
        <source>Polling</source>
        <translation>Interrogation</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <translation>Reconnecté</translation>
    </message>
    <message>
        <source>Not Supported</source>
        <translation>Non pris en charge</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Primary Port</source>
        <translation>Port primaire</translation>
    </message>
    <message>
        <source>Secondary Port</source>
        <translation>Port secondaire</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Amplificateur</translation>
    </message>
</context>
<context>
    <name>SeenBeforeNotice</name>
    <message>
        <source>Dismiss</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Seen here before, not found: %1</source>
        <translation>Vus ici auparavant, non trouvés : %1</translation>
    </message>
</context>
<context>
    <name>SerialPortCatalog</name>
    <message>
        <source>serial number %1</source>
        <translation>numéro de série %1</translation>
    </message>
</context>
<context>
    <name>SerialPortOpenAdvice</name>
    <message>
        <source>The serial port %1 is in use by another program (PID %2). Close that program, then press Start again.</source>
        <translation>Le port série %1 est utilisé par un autre programme (PID %2). Fermez ce programme, puis appuyez de nouveau sur Démarrer.</translation>
    </message>
    <message>
        <source>The serial port %1 is in use by another program: %2 (PID %3). Close that program, then press Start again.</source>
        <translation>Le port série %1 est utilisé par un autre programme : %2 (PID %3). Fermez ce programme, puis appuyez de nouveau sur Démarrer.</translation>
    </message>
    <message>
        <source>The serial port %1 does not exist. Check that the adapter is plugged in, or choose another port in the settings.</source>
        <translation>Le port série %1 n&apos;existe pas. Vérifiez que l&apos;adaptateur est branché, ou choisissez un autre port dans les paramètres.</translation>
    </message>
    <message>
        <source>You may not use the serial port %1. Add your user to the &quot;dialout&quot; group (sudo usermod -aG dialout $USER), then log out and log in again.</source>
        <translation>Vous n&apos;avez pas le droit d&apos;utiliser le port série %1. Ajoutez votre utilisateur au groupe « dialout » (sudo usermod -aG dialout $USER), puis déconnectez-vous et reconnectez-vous.</translation>
    </message>
</context>
<context>
    <name>SerialProcessor</name>
    <message>
        <source>Short</source>
        <translation>Court-circuit</translation>
    </message>
    <message>
        <source>Short(memory)</source>
        <translation>Court-circuit(mémoire)</translation>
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
        <translation>Déconnecté</translation>
    </message>
</context>
<context>
    <name>SettingsImportFile</name>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>line %1, PXU %2: %3</source>
        <translation>ligne %1, PXU %2 : %3</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB, far more than any settings file</source>
        <translation>le fichier dépasse %1 Mio, bien plus que tout fichier de réglages</translation>
    </message>
    <message>
        <source>the file is UTF-16 text; save it as UTF-8 or Latin-1 text</source>
        <translation>le fichier est un texte UTF-16 ; enregistrez-le en texte UTF-8 ou Latin-1</translation>
    </message>
    <message>
        <source>the file is marked as UTF-8 but is not valid UTF-8</source>
        <translation>le fichier est marqué UTF-8 mais n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>the line is %1 bytes long; a line may hold at most %2</source>
        <translation>la ligne fait %1 octets ; une ligne peut en contenir au plus %2</translation>
    </message>
    <message>
        <source>the control character %1 in column %2: this is no settings text file</source>
        <translation>le caractère de contrôle %1 en colonne %2 : ce n&apos;est pas un fichier texte de réglages</translation>
    </message>
    <message>
        <source>the file holds no settings line</source>
        <translation>le fichier ne contient aucune ligne de réglages</translation>
    </message>
    <message>
        <source>the ID &quot;%1&quot; is not a bus address (a decimal number from 0 to %2)</source>
        <translation>l&apos;ID « %1 » n&apos;est pas une adresse de bus (un nombre décimal de 0 à %2)</translation>
    </message>
    <message>
        <source>a second line for this PXU (the first is line %1)</source>
        <translation>une deuxième ligne pour ce PXU (la première est la ligne %1)</translation>
    </message>
    <message>
        <source>the line has %1 fields, %2 are needed</source>
        <translation>la ligne a %1 champs, il en faut %2</translation>
    </message>
    <message>
        <source>field %1 holds the control character %2</source>
        <translation>le champ %1 contient le caractère de contrôle %2</translation>
    </message>
    <message>
        <source>%1 is &quot;%2&quot;, not 0 or 1</source>
        <translation>%1 vaut « %2 », ni 0 ni 1</translation>
    </message>
    <message>
        <source>%1 is &quot;%2&quot;, not a number from 0 to 65535</source>
        <translation>%1 vaut « %2 », pas un nombre de 0 à 65535</translation>
    </message>
    <message>
        <source>Line %1, PXU %2: Open Detection Delay %3 is outside the settings panel&apos;s %4 to %5 (or 0 for off); written as the file gives it</source>
        <translation>Ligne %1, PXU %2 : le délai de détection d&apos;ouverture %3 est hors de la plage %4 à %5 du panneau de réglages (ou 0 pour désactivé) ; écrit tel que le fichier l&apos;indique</translation>
    </message>
    <message>
        <source>Line %1, PXU %2: Number of OBX&apos;s %3 is above the settings panel&apos;s %4; written as the file gives it</source>
        <translation>Ligne %1, PXU %2 : le nombre d&apos;OBX %3 dépasse le maximum %4 du panneau de réglages ; écrit tel que le fichier l&apos;indique</translation>
    </message>
    <message>
        <source>the name holds the control character %1</source>
        <translation>le nom contient le caractère de contrôle %1</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; holds &quot;%2&quot;, which has no Latin-1 form the device could store</source>
        <translation>le nom « %1 » contient « %2 », qui n&apos;a pas de forme Latin-1 que l&apos;appareil pourrait enregistrer</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; has %2 characters; the device keeps at most %3</source>
        <translation>le nom « %1 » a %2 caractères ; l&apos;appareil en garde au plus %3</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Application Settings</source>
        <translation>Paramètres de l&apos;application</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Port série</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue :</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Enable Sound Warnings</source>
        <translation>Activer les alertes sonores</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Simulated bus</source>
        <translation>Bus simulé</translation>
    </message>
    <message>
        <source>Unknown COM port</source>
        <translation>Port COM inconnu</translation>
    </message>
    <message>
        <source>No ComPorts found</source>
        <translation>Aucun port COM trouvé</translation>
    </message>
    <message>
        <source>No language file found</source>
        <translation>Aucun fichier de langue trouvé</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Description : %1</translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation>Fabricant : %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Numéro de série : %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Emplacement : %1</translation>
    </message>
    <message>
        <source>Vendor Identifier: %1</source>
        <translation>Identifiant du fournisseur : %1</translation>
    </message>
    <message>
        <source>Product Identifier: %1</source>
        <translation>Identifiant du produit : %1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Built-in PXU simulator</source>
        <translation>Simulateur PXU intégré</translation>
    </message>
    <message>
        <source>pseudo-terminal</source>
        <translation>pseudo-terminal</translation>
    </message>
    <message>
        <source>Start shows and polls the PXUs last found on this port at once, marked as not yet confirmed, while the scan runs; the scan&apos;s result then holds.</source>
        <translation>Au démarrage, les PXU trouvés en dernier sur ce port sont affichés et interrogés aussitôt, marqués comme non encore confirmés, pendant que la recherche se déroule ; le résultat de la recherche l&apos;emporte ensuite.</translation>
    </message>
    <message>
        <source>Quick start with the PXUs seen before</source>
        <translation>Démarrage rapide avec les PXU déjà vus</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>The PXU holds %1, outside the panel&apos;s limits %2 to %3. Save leaves it as it is unless you change it.</source>
        <translation>Le PXU contient %1, hors des limites du panneau (%2 à %3). Enregistrer n&apos;y touche pas, sauf si vous le modifiez.</translation>
    </message>
    <message>
        <source>on</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
</context>
<context>
    <name>SiteReportControls</name>
    <message>
        <source>Site report: reading PXU %1 of %2</source>
        <translation>Rapport de site : lecture du PXU %1 sur %2</translation>
    </message>
    <message>
        <source>Site report: waiting for the latest values</source>
        <translation>Rapport de site : attente des dernières valeurs</translation>
    </message>
    <message>
        <source>A site report is being made</source>
        <translation>Un rapport de site est en cours</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Site report saved to %1</source>
        <translation>Rapport de site enregistré dans %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Site report: writing %1</source>
        <translation>Rapport de site : écriture de %1</translation>
    </message>
    <message>
        <source>Site report not made: polling stopped</source>
        <translation>Rapport de site non créé : interrogation arrêtée</translation>
    </message>
</context>
<context>
    <name>SiteReportDialog</name>
    <message>
        <source>Site report</source>
        <translation>Rapport de site</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter (US)</translation>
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
        <translation>Site :</translation>
    </message>
    <message>
        <source>Engineer:</source>
        <translation>Technicien :</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Remarques :</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Format de page :</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SiteReportDocument</name>
    <message>
        <source>Site report</source>
        <translation>Rapport de site</translation>
    </message>
    <message>
        <source>OBX tracking runs since the program started</source>
        <translation>Repérages OBX depuis le démarrage du programme</translation>
    </message>
    <message>
        <source>PXUs</source>
        <translation>PXU</translation>
    </message>
    <message>
        <source>Link statistics: none, the Bus monitor was not open during the visit.</source>
        <translation>Statistiques de liaison : aucune, le moniteur du bus n&apos;a pas été ouvert pendant la visite.</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Engineer</source>
        <translation>Technicien</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Version du programme</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>PXUs found</source>
        <translation>PXU trouvés</translation>
    </message>
    <message>
        <source>In fault</source>
        <translation>En défaut</translation>
    </message>
    <message>
        <source>Disconnected during the visit</source>
        <translation>Déconnectés pendant la visite</translation>
    </message>
    <message>
        <source>Settings not compliant</source>
        <translation>Réglages non conformes</translation>
    </message>
    <message>
        <source>Settings not read</source>
        <translation>Réglages non lus</translation>
    </message>
    <message>
        <source>No PXU was found on the bus.</source>
        <translation>Aucun PXU n&apos;a été trouvé sur le bus.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Amplificateur</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>non lu</translation>
    </message>
    <message>
        <source>compliant</source>
        <translation>conformes</translation>
    </message>
    <message>
        <source>not compliant</source>
        <translation>non conformes</translation>
    </message>
    <message>
        <source>Commissioning</source>
        <translation>Mise en service</translation>
    </message>
    <message>
        <source>Fault Finding</source>
        <translation>Recherche de défaut</translation>
    </message>
    <message>
        <source>No tracking run since the program started.</source>
        <translation>Aucun repérage depuis le démarrage du programme.</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Tracking mode</source>
        <translation>Mode de repérage</translation>
    </message>
    <message>
        <source>Primary side</source>
        <translation>Côté primaire</translation>
    </message>
    <message>
        <source>Secondary side</source>
        <translation>Côté secondaire</translation>
    </message>
    <message>
        <source>OBX count</source>
        <translation>Nombre d&apos;OBX</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>PXU %1</source>
        <translation>PXU %1</translation>
    </message>
    <message>
        <source>PXU %1: %2</source>
        <translation>PXU %1 : %2</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Micrologiciel</translation>
    </message>
    <message>
        <source>Polled</source>
        <translation>Interrogé</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>The PXU did not answer during the visit.</source>
        <translation>Le PXU n&apos;a pas répondu pendant la visite.</translation>
    </message>
    <message>
        <source>The PXU does not answer; values of its last answer, %1.</source>
        <translation>Le PXU ne répond pas ; valeurs de sa dernière réponse, %1.</translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation>Port primaire (V)</translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation>Port primaire (mA)</translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation>Port secondaire (V)</translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation>Port secondaire (mA)</translation>
    </message>
    <message>
        <source>General fault output</source>
        <translation>Sortie de défaut général</translation>
    </message>
    <message>
        <source>Open detection</source>
        <translation>Détection d&apos;ouverture</translation>
    </message>
    <message>
        <source>Open detection delay</source>
        <translation>Délai de détection</translation>
    </message>
    <message>
        <source>Earth leakage detection</source>
        <translation>Détection de fuite à la terre</translation>
    </message>
    <message>
        <source>Earth wire open detection</source>
        <translation>Détection coupure fil de terre</translation>
    </message>
    <message>
        <source>Start in service mode</source>
        <translation>Démarrer en maintenance</translation>
    </message>
    <message>
        <source>Audio mute</source>
        <translation>Audio coupé</translation>
    </message>
    <message>
        <source>Amplifier detection</source>
        <translation>Détection de l&apos;amplificateur</translation>
    </message>
    <message>
        <source>Number of OBXs</source>
        <translation>Nombre d&apos;OBX</translation>
    </message>
    <message>
        <source>on</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Settings: not read, the PXU did not answer.</source>
        <translation>Réglages : non lus, le PXU n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Complies</source>
        <translation>Conforme</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Link statistics: no exchange recorded.</source>
        <translation>Statistiques de liaison : aucun échange enregistré.</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Requêtes</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Time-outs</source>
        <translation>Délais dépassés</translation>
    </message>
    <message>
        <source>Bad checks</source>
        <translation>Contrôles erronés</translation>
    </message>
    <message>
        <source>Refusals</source>
        <translation>Refus</translation>
    </message>
    <message>
        <source>Retries</source>
        <translation>Répétitions</translation>
    </message>
    <message>
        <source>Implausible</source>
        <translation>Invraisemblables</translation>
    </message>
    <message>
        <source>Wrong address</source>
        <translation>Mauvaise adresse</translation>
    </message>
    <message>
        <source>Wrong kind</source>
        <translation>Mauvais type</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latence (ms)</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Remarques</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>The PXU did not answer its latest polls; these values are from %1.</source>
        <translation>Le PXU n&apos;a pas répondu à ses dernières interrogations ; ces valeurs datent de %1.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Non trouvés</translation>
    </message>
    <message>
        <source>Not found during this visit</source>
        <translation>Non trouvés lors de cette visite</translation>
    </message>
    <message>
        <source>These PXUs were expected on this bus but did not answer.</source>
        <translation>Ces PXU étaient attendus sur ce bus mais n&apos;ont pas répondu.</translation>
    </message>
    <message>
        <source>These PXUs were seen on this port before but did not answer.</source>
        <translation>Ces PXU ont déjà été vus sur ce port mais n&apos;ont pas répondu.</translation>
    </message>
    <message>
        <source>Found</source>
        <translation>Trouvé</translation>
    </message>
</context>
<context>
    <name>SiteReportWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>le PDF n&apos;a pas pu être commencé</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>StatusIndicators</name>
    <message>
        <source>Service mode lamp</source>
        <translation>Voyant mode service</translation>
    </message>
    <message>
        <source>Open, short or leakage lamp</source>
        <translation>Voyant ouverture, court-circuit ou fuite</translation>
    </message>
    <message>
        <source>Earth fault lamp</source>
        <translation>Voyant défaut de terre</translation>
    </message>
    <message>
        <source>Settings lamp</source>
        <translation>Voyant réglages</translation>
    </message>
    <message>
        <source>Blinking fast: a condition present now</source>
        <translation>Clignote vite : un état présent maintenant</translation>
    </message>
    <message>
        <source>Blinking slowly: a condition held in a PXU&apos;s memory</source>
        <translation>Clignote lentement : un état gardé en mémoire par un PXU</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Éteint</translation>
    </message>
</context>
<context>
    <name>ViewMarks</name>
    <message>
        <source>Not yet confirmed: the line shows damage; the next reply will confirm it</source>
        <translation>Pas encore confirmé : la ligne présente des erreurs ; la prochaine réponse le confirmera</translation>
    </message>
    <message>
        <source>Not yet confirmed: this PXU was seen here before; the scan under way will confirm it</source>
        <translation>Pas encore confirmé : ce PXU a déjà été vu ici ; la recherche en cours le confirmera</translation>
    </message>
    <message>
        <source>Disconnected since %1</source>
        <translation>Déconnecté depuis %1</translation>
    </message>
    <message>
        <source>No reply since %1: the values shown are the last ones this PXU sent</source>
        <translation>Aucune réponse depuis %1 : les valeurs affichées sont les dernières envoyées par ce PXU</translation>
    </message>
    <message>
        <source>No reply since %1: no values of this PXU were received</source>
        <translation>Aucune réponse depuis %1 : aucune valeur de ce PXU n&apos;a été reçue</translation>
    </message>
    <message>
        <source>%1 s old</source>
        <translation>il y a %1 s</translation>
    </message>
    <message>
        <source>Latest sample of this PXU, from %1 (%2); the next poll brings a new one</source>
        <translation>Dernière mesure de ce PXU, de %1 (%2) ; la prochaine interrogation en apporte une nouvelle</translation>
    </message>
</context>
</TS>
