// Which setting of a PXU breaks compliance: each key asked alone must point
// at the settings the installation's rule (settingsCompliant) and the
// panel's limits object to, and at no other.

#include "PxuDecoding.h"
#include "PxuSettingsFields.h"
#include "SettingsRuleCheck.h"

#include <QTest>

// Each row describes one set of PXU settings and the keys that should fail for it. The test builds
// a PxuSettings from the row, turns it into PxuSettingsFields and asks SettingsRuleCheck about
// every key in turn, then compares the failing keys with the expected list. It also checks the
// overall verdict, against that list and, within the panel's limits, against settingsCompliant.
class tst_SettingsRuleCheck : public QObject
{
    Q_OBJECT

private slots:
    void failingKeys_data();
    void failingKeys();
};

void tst_SettingsRuleCheck::failingKeys_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<int>("obxCount");
    // Listed in the order of PxuSettingsFields::keys(), because comparing string lists is
    // sensitive to order.
    QTest::addColumn<QStringList>("failing");

    // The base for the other rows: both required flags, a delay of 10, not muted and 8 OBXs. Most
    // rows change one of these, so a failing key can be traced to its cause.
    const int compliant = PxuSettings::GeneralFaultOutput | PxuSettings::AmplifierDetection;
    QTest::newRow("compliant") << compliant << 10 << false << 8 << QStringList();
    // Flags outside the rule play no part.
    QTest::newRow("other flags") << (compliant | PxuSettings::EarthWireOpenDetection | PxuSettings::StartInServiceMode)
                                 << 10 << false << 8 << QStringList();
    QTest::newRow("muted") << compliant << 10 << true << 8 << QStringList{"audio-mute"};
    // A delay of 0 means detection is off and fails "open-detection"; it does not fail
    // "open-detection-delay" as well.
    QTest::newRow("open detection off") << compliant << 0 << false << 8 << QStringList{"open-detection"};
    QTest::newRow("no fault output") << int(PxuSettings::AmplifierDetection) << 10 << false << 8
                                     << QStringList{"general-fault-output"};
    QTest::newRow("no amplifier detection")
        << int(PxuSettings::GeneralFaultOutput) << 10 << false << 8 << QStringList{"amplifier-detection"};
    QTest::newRow("all four") << 0 << 0 << true << 8
                              << QStringList{"general-fault-output", "open-detection", "audio-mute",
                                             "amplifier-detection"};
    // Within the rule but outside the panel's limits.
    QTest::newRow("delay above the limit") << compliant << 150 << false << 8 << QStringList{"open-detection-delay"};
    // 3 is not 0, so detection counts as on and only the delay's own key fails.
    QTest::newRow("delay below the limit") << compliant << 3 << false << 8 << QStringList{"open-detection-delay"};
    QTest::newRow("too many OBXs") << compliant << 10 << false << 1001 << QStringList{"obx-count"};
}

void tst_SettingsRuleCheck::failingKeys()
{
    QFETCH(int, flags);
    QFETCH(int, delay);
    QFETCH(bool, mute);
    QFETCH(int, obxCount);
    QFETCH(QStringList, failing);

    PxuSettings settings;
    // The columns are plain int, so the values are narrowed here to the field widths; 1001 still
    // fits in 16 bits.
    settings.flags = quint8(flags);
    settings.openDetectionDelay = quint16(delay);
    settings.mute = mute;
    settings.obxCount = quint16(obxCount);
    const PxuSettingsFields fields = PxuSettingsFields::fromSettings(settings);

    QStringList found;
    for (const QString &key : PxuSettingsFields::keys()) {
        if (!SettingsRuleCheck::complies(fields, key))
            found << key;
    }
    QCOMPARE(found, failing);
    // The overall verdict must agree with the single keys: true exactly when none is expected to
    // fail.
    QCOMPARE(SettingsRuleCheck::allComply(fields), failing.isEmpty());
    // The same verdict as the engine's for settings within the limits.
    if (!failing.contains(QLatin1String("open-detection-delay")) && !failing.contains(QLatin1String("obx-count")))
        QCOMPARE(SettingsRuleCheck::allComply(fields), settingsCompliant(settings));
}

QTEST_MAIN(tst_SettingsRuleCheck)
#include "tst_SettingsRuleCheck.moc"
