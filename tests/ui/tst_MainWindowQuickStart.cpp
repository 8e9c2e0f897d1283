// Quick start in the window: off, a start scans first; on, a start on a site
// seen before shows the PXUs seen there at once, marked, while the scan
// runs, and the scan's result then holds.

#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"

#include "SettingsMenu.h"
#include "ViewMarks.h"

#include <QCheckBox>
#include <QFont>
#include <QPushButton>
#include <QTableView>

#include <functional>

namespace {

// One row as the overview table took it in.
struct Insertion
{
    QString hexId;
    bool scanRunning = false; // the window still showed the scan as under way
    bool marked = false;      // italic, with the tooltip of a PXU seen here before
};

QStringList idsIn(const QAbstractItemModel *model)
{
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 1).data().toString();
    ids.sort();
    return ids;
}

} // namespace

class tst_MainWindowQuickStart : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void startOnASiteSeenBefore();
};

void tst_MainWindowQuickStart::startOnASiteSeenBefore()
{
    // First run, quick start off (the default): the scan comes first. It
    // finds 02, 05 and 06, which the window remembers for this port.
    // Declared before the window: its tables feed them until it goes.
    QList<Insertion> insertions;
    QStringList saveEnabledFor;
    MainWindowHarness h;
    QVERIFY(h.startBus(R"({"devices": [{"address": "02"}, {"address": "05"}, {"address": "06"},
                                       {"address": "0A"}]})"));
    QVERIFY(h.sim.bus().setPresent("0A", false));
    QVERIFY(h.open(h.sim.slavePath()));
    auto *table = h.get<QTableView>("deviceOverviewTableView");
    auto *reload = h.get<QPushButton>("reloadDevicesButton");
    auto *save = h.get<QPushButton>("settingsSaveButton");
    QObject::connect(table->model(), &QAbstractItemModel::rowsInserted, table,
                     [&](const QModelIndex &, int first, int last) {
                         for (int row = first; row <= last; ++row) {
                             const QModelIndex id = table->model()->index(row, 1);
                             const QString tip = id.data(Qt::ToolTipRole).toString();
                             const bool marked = id.data(Qt::FontRole).value<QFont>().italic()
                                                 && tip == ViewMarks::unconfirmedToolTip(1)
                                                 && tip != ViewMarks::unconfirmedToolTip(0);
                             insertions.append({id.data().toString(), !reload->isEnabled(), marked});
                         }
                     });
    WAIT_FOR_SCAN(h, 3);
    QTRY_COMPARE_WITH_TIMEOUT(idsIn(table->model()), (QStringList{"02", "05", "06"}), MainWindowHarness::EventWait);
    for (const Insertion &i : qAsConst(insertions))
        QVERIFY2(!i.scanRunning && !i.marked, qPrintable(i.hexId));

    // The user turns quick start on.
    auto *settings = h.window->findChild<SettingsMenu *>();
    QVERIFY(settings);
    settings->show();
    auto *quick = settings->findChild<QCheckBox *>("quickStartCheckBox");
    QVERIFY(quick && !quick->isChecked());
    quick->setChecked(true);
    QTest::mouseClick(settings->findChild<QPushButton *>("okButton"), Qt::LeftButton);
    QVERIFY(!settings->isVisible());

    // The site changed meanwhile: 06 answers polls but no probe, so the
    // scan does not find it; 0A is new.
    h.stopEngine();
    QVERIFY(h.sim.bus().setUnanswered("06", SimRequestKind::Poll, 0));
    QVERIFY(h.sim.bus().setPresent("0A", true));
    insertions.clear();
    h.sim.clearLog();
    // Save may light up only for fields read from that PXU in this run.
    class EnableWatch : public QObject
    {
    public:
        std::function<void()> onEnabled;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::EnabledChange && static_cast<QWidget *>(watched)->isEnabled())
                onEnabled();
            return false;
        }
    } watch;
    watch.onEnabled = [&] { saveEnabledFor << h.selectedPxu(); };
    save->installEventFilter(&watch);
    QTest::mouseClick(reload, Qt::LeftButton);

    // Rows of the PXUs seen before while the scan runs, marked as such.
    WAIT_FOR_SCAN(h, 3);
    QVERIFY(!insertions.isEmpty());
    QVERIFY2(insertions.first().scanRunning && insertions.first().marked, qPrintable(insertions.first().hexId));
    QVERIFY(std::any_of(insertions.cbegin(), insertions.cend(),
                        [](const Insertion &i) { return i.hexId == "06" && i.scanRunning && i.marked; }));

    // The scan's result holds: 06 leaves without a disconnection, 0A joins,
    // and the marks go.
    QTRY_COMPARE_WITH_TIMEOUT(idsIn(table->model()), (QStringList{"02", "05", "0A"}), MainWindowHarness::EventWait);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (table->model()->index(row, 1).data(Qt::FontRole).value<QFont>().italic())
                    return false;
            }
            return true;
        }(),
        MainWindowHarness::EventWait);
    QVERIFY(h.get<QWidget>("disconnectNotice")->isHidden());
    save->removeEventFilter(&watch);
    for (const QString &pxu : qAsConst(saveEnabledFor)) {
        QVERIFY(!pxu.isEmpty());
        QVERIFY2(!h.sim
                      .requestsMatching([&](const SimRequestRecord &r) {
                          return r.request.address == pxu && r.request.is(SimRequestKind::Request, 1);
                      })
                      .isEmpty(),
                 qPrintable(pxu));
    }
}

QTEST_MAIN(tst_MainWindowQuickStart)
#include "tst_MainWindowQuickStart.moc"
