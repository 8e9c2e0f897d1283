<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BusMonitorWindow</name>
    <message numerus="yes">
        <source>%n lines saved to %1</source>
        <translation>
            <numerusform>%n line saved to %1</numerusform>
            <numerusform>%n lines saved to %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogViewerWindow</name>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PXU(s)</source>
        <translation>
            <numerusform>%n PXU</numerusform>
            <numerusform>%n PXUs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) could not be read</source>
        <translation>
            <numerusform>%n line could not be read</numerusform>
            <numerusform>%n lines could not be read</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>Available PXU&apos;s: %n.</source>
        <translation>
            <numerusform>Available PXU&apos;s: %n.</numerusform>
            <numerusform>Available PXU&apos;s: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reset the OBX&apos;s of all %n PXU&apos;s on the bus?</source>
        <translation>
            <numerusform>Reset the OBX&apos;s of all %n PXU&apos;s on the bus?</numerusform>
            <numerusform>Reset the OBX&apos;s of all %n PXU&apos;s on the bus?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reset all %n PXU&apos;s on the bus?</source>
        <translation>
            <numerusform>Reset all %n PXU&apos;s on the bus?</numerusform>
            <numerusform>Reset all %n PXU&apos;s on the bus?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Put all %n PXU&apos;s on the bus in service mode?</source>
        <translation>
            <numerusform>Put all %n PXU&apos;s on the bus in service mode?</numerusform>
            <numerusform>Put all %n PXU&apos;s on the bus in service mode?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ObxTracking</name>
    <message numerus="yes">
        <source>Total OBX Count: %n</source>
        <translation>
            <numerusform>Total OBX Count: %n</numerusform>
            <numerusform>Total OBX Count: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n OBXs were counted. Store this number in the settings of PXU %1?</source>
        <translation>
            <numerusform>%n OBX was counted. Store this number in the settings of PXU %1?</numerusform>
            <numerusform>%n OBXs were counted. Store this number in the settings of PXU %1?</numerusform>
        </translation>
    </message>
</context>
</TS>
