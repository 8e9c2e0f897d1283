<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was developed with the Qt framework %2.
Qt is licensed under the GNU Lesser General Public License (LGPL) version 3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This application is based in part on the work of the Qwt project.
The source code of Qwt can be found at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy of these licences is included in the &quot;licenses&quot; folder of this application. The source code of the LGPL-licensed parts can be obtained from your distributor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright %1 %2. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This software is supplied by %1 &quot;as is&quot;, without warranties of any kind, express or implied. In no event shall %1 be liable for any damages arising from the use of this software.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BuiltInSimulator</name>
    <message>
        <source>No scenario named &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLineOptions</name>
    <message>
        <source>Service tool for PXU loop drivers on an RS-485 bus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses the serial port &lt;name&gt; for this run instead of the stored one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runs on the built-in simulated bus, with the given scenario (a scenario file or the name of a built-in scenario) or the demo bus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scenario of --simulate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port needs a port name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port and --simulate cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileLogger</name>
    <message>
        <source>Device Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Port (V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Port (mA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Port (V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Port (mA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportExportDeviceSettings</name>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Fault Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Detection Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Wire Open Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start In Service Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplifier Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of OBX&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generated by Pelorin Dezivid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICE MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN/SHORT/LEAK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EARTH FAULT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXU Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected PXU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBX
Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXU
Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service
Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBX
Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All PXU&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXU Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable General Fault Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Open Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Detection Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Earth Leakage Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Earth Wire Open Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start in Service Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Amplifier Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of OBX&apos;s:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Available PXU&apos;s: %n.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Serial commands in queue: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading PXU device list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning for connected PXU&apos;s...  PXU&apos;s Checked %1, PXU&apos;s Found %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial communication failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot establish the serial communication, check the serial port settings!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PXU with ID: %1 is disconnected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting PXU settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting PXU settings finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting PXU settings finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting PXU settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting PXU settings failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings failed, not all PXU&apos;s are connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings failed, not all PXU&apos;s&apos; are connected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings failed, settings are missing for connected PXU&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing PXU settings failed, settings are missing for connected PXU&apos;s!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowPlot</name>
    <message>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Booting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiescent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obx reset executing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obx reset failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obx reset done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reset executing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reset failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reset done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short + Open(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open(memory) + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short + Open(memory) + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + Open + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory) + DC Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open(memory) + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short + Open(memory) + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory)+ Open + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory) + Open(memory) + DC Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leakage + Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leakage + Open(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leakage(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leakage(memory) + Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leakage(memory) + Open(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialProcessor</name>
    <message>
        <source>Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short(memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Application Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Sound Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown COM port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No ComPorts found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No language file found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Identifier: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Identifier: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in PXU simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pseudo-terminal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
