#include "Constants.h"
#include "ElidedCellToolTips.h"
#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"
#include "ObxTracking.h"
#include "SettingsMenu.h"
#include "SettleLayouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextDocument>
#include <QTranslator>

// Every form in every language, on a laptop screen and at its smallest:
// nothing lies outside its window and no label or button text is cut; the
// main window uses the room of a maximised window on the screens of
// service laptops and desktops. Registered again on screens scaled by 1.5,
// by 2 and by the screen's own factor.
class tst_Layout : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void mainWindow_data();
    void mainWindow();
    void mainWindowUsesItsRoom_data();
    void mainWindowUsesItsRoom();
    void settingsPanelFitsWithoutScrolling_data();
    void settingsPanelFitsWithoutScrolling();
    void settingsDialog_data();
    void settingsDialog();
    void trackingWindow_data();
    void trackingWindow();

private:
    void languages();
    void useLanguage(const QString &language);
    // Records, for every visible control below top, where it is cut.
    static QStringList faults(QWidget *top);

    QTranslator translator;
};

namespace {

// The usable part of a 1366x768 laptop screen under a 40 px task bar.
const QSize Laptop(1366, 728);
const QSize SmallLaptop(1280, 800);
const QSize LargestMinimum(1024, 700);

// What a window manager's title bar and a task bar take from a screen, in
// the window's own (scaled) pixels.
const int ScreenBars = 32 + 40;

QString translationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The widgets a user sees and works with; the inner parts of composite
// widgets (scroll bars, header sections, tool box tabs) have no name.
bool isControl(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The width and height a button leaves for its text, as the style draws it.
QSize textRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    QSize room = button->style()->subElementRect(contents, &option, button).size();
    if (!button->icon().isNull())
        room.rwidth() -= button->iconSize().width();
    return room;
}

QStringList textFaults(const QWidget *w)
{
    QString text;
    QSize room;
    bool wraps = false;
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            return {};
        // Shortened on purpose, the whole text at hand as its tooltip.
        if (label->inherits("ElidedLabel") && label->toolTip() == label->text())
            return {};
        text = label->text();
        const int inset = 2 * label->margin() + qMax(0, label->indent());
        room = label->contentsRect().size() - QSize(inset, 2 * label->margin());
        wraps = label->wordWrap();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        text = button->text();
        text.remove(QLatin1Char('&'));
        room = textRoom(button);
    }
    if (text.isEmpty())
        return {};

    const QFontMetrics metrics = w->fontMetrics();
    if (wraps) {
        const QLabel *label = static_cast<const QLabel *>(w);
        const int needed = label->heightForWidth(label->contentsRect().width());
        if (needed > label->contentsRect().height())
            return {QStringLiteral("%1: wrapped text needs %2 px height, has %3")
                        .arg(describe(w))
                        .arg(needed)
                        .arg(label->contentsRect().height())};
        return {};
    }
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int width = metrics.horizontalAdvance(line);
        if (width > room.width())
            found
                << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describe(w), line).arg(width).arg(room.width());
    }
    const int height = lines.size() * metrics.height();
    if (height > room.height())
        found << QStringLiteral("%1: %2 line(s) need %3 px height, has %4")
                     .arg(describe(w))
                     .arg(lines.size())
                     .arg(height)
                     .arg(room.height());
    return found;
}

} // namespace

void tst_Layout::initTestCase()
{
    MainWindowTestCase::initTestCase();
    QVERIFY2(QFile::exists(translationsFolder() + QStringLiteral("/OrvantaPelorinDezivid_Francais.qm")),
             qPrintable(translationsFolder()));
}

void tst_Layout::cleanup()
{
    QCoreApplication::removeTranslator(&translator);
    MainWindowTestCase::cleanup();
}

void tst_Layout::languages()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("smallest");
    for (const char *language : {"English", "Francais", "Nederlands"}) {
        QTest::addRow("%s laptop", language) << QString::fromLatin1(language) << false;
        QTest::addRow("%s smallest", language) << QString::fromLatin1(language) << true;
    }
}

void tst_Layout::useLanguage(const QString &language)
{
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(translator.load(QStringLiteral("OrvantaPelorinDezivid_%1.qm").arg(language), translationsFolder()));
    QCoreApplication::installTranslator(&translator);
}

QStringList tst_Layout::faults(QWidget *top)
{
    QStringList found;
    const QRect window = top->rect();
    const QList<QWidget *> widgets = top->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!isControl(w) || !w->isVisibleTo(top) || w->isWindow())
            continue;
        // Inside a scroll area a control may lie beyond the view, but never
        // beyond the scrolled contents, and never to the side of the view.
        QRect bounds = window;
        QWidget *boundary = top;
        for (QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                if (area->widget() == w) {
                    // The scrolled contents themselves: only their width is bounded.
                    boundary = w;
                    bounds = QRect(0, 0, qMin(w->width(), area->viewport()->width()), w->height());
                } else if (area->widget() && area->widget()->isAncestorOf(w)) {
                    boundary = area->widget();
                    bounds = boundary->rect();
                    const int side = area->viewport()->width();
                    bounds.setWidth(qMin(bounds.width(), side));
                }
                break;
            }
        }
        const QRect placed(w->mapTo(boundary, QPoint(0, 0)), w->size());
        if (!bounds.contains(placed))
            found << QStringLiteral("%1 at (%2,%3 %4x%5) outside %6x%7")
                         .arg(describe(w))
                         .arg(placed.x())
                         .arg(placed.y())
                         .arg(placed.width())
                         .arg(placed.height())
                         .arg(bounds.width())
                         .arg(bounds.height());
        if (w->width() <= 0 || w->height() <= 0)
            found << describe(w) + QStringLiteral(": no room at all");
        found << textFaults(w);
    }
    return found;
}

void tst_Layout::mainWindow_data()
{
    languages();
}

void tst_Layout::mainWindow()
{
    QFETCH(QString, language);
    QFETCH(bool, smallest);
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_LANGUAGE, language);

    MainWindowHarness h;
    h.givenDevices = true;
    h.environment.translationsFolder = translationsFolder();
    // Names as long as the device takes them, so the columns have real work.
    QVERIFY2(h.start(QStringLiteral("01,05,1A")), qPrintable(h.sim.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(h.countText(),
                              QCoreApplication::translate("MainWindow", "Available PXU's: %n.", nullptr, 3), 30000);
    // The selected PXU's settings are in the panel: its texts are final.
    QTRY_VERIFY_WITH_TIMEOUT(!h.get<QLabel>("settingsFirmwareId")->text().isEmpty(), 15000);

    const QSize minimum = h.window->minimumSizeHint().expandedTo(h.window->minimumSize());
    QVERIFY2(minimum.width() <= LargestMinimum.width() && minimum.height() <= LargestMinimum.height(),
             qPrintable(QStringLiteral("minimum %1x%2").arg(minimum.width()).arg(minimum.height())));

    for (const QSize &size : smallest ? QList<QSize>{minimum} : QList<QSize>{Laptop, SmallLaptop}) {
        h.window->resize(size);
        QTRY_COMPARE(h.window->size(), size);
        // Let the layouts that follow changed texts settle.
        settleLayouts();
        const QStringList found = faults(h.window.get());
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1x%2:\n").arg(size.width()).arg(size.height())
                                             + found.join(QLatin1Char('\n'))));
    }

    // Every value and title of the overview fits its column, and a group
    // title fits over its two columns.
    auto *table = h.get<QTableView>("deviceOverviewTableView");
    const QAbstractItemModel *model = table->model();
    QHeaderView *header = table->horizontalHeader();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 1; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const int needed = table->fontMetrics().horizontalAdvance(text);
            if (needed < header->sectionSize(column))
                continue;
            // Too narrow at the smallest size: shortened, whole as its tooltip.
            QVERIFY2(smallest, qPrintable(QStringLiteral("\"%1\" in column %2").arg(text).arg(column)));
            table->scrollTo(index);
            const QString tip = ElidedCellToolTips::toolTipAt(table, table->visualRect(index).center());
            QVERIFY2(tip.startsWith(text), qPrintable(QStringLiteral("\"%1\": tooltip \"%2\"").arg(text, tip)));
        }
    }
    QFont bold = header->font();
    bold.setBold(true);
    const QList<QPair<int, QString>> groups = {{5, QObject::tr("Primary Port")}, {7, QObject::tr("Secondary Port")}};
    for (const auto &group : groups) {
        QVERIFY2(QFontMetrics(bold).horizontalAdvance(group.second)
                     < header->sectionSize(group.first) + header->sectionSize(group.first + 1),
                 qPrintable(group.second));
    }
}

void tst_Layout::mainWindowUsesItsRoom_data()
{
    QTest::addColumn<QSize>("screen");
    // The screens in their own pixels; the window sees them through the scale factor.
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("2880x1620") << QSize(2880, 1620);
}

// Maximised on each screen and at its smallest, the main window shows the
// whole overview with whole rows, and where there is room to spare it goes
// to the table and the plot, not to empty bands.
void tst_Layout::mainWindowUsesItsRoom()
{
    QFETCH(QSize, screen);
    const qreal scale = qApp->devicePixelRatio();
    // A laptop screen is used unscaled, the large ones scaled. (At 200 %
    // a 1920x1080 screen leaves 960x468 for the window: less than its least.)
    const bool used = qFuzzyCompare(scale, 1.0) ? screen.width() <= 1920
                                                : (scale < 1.75 ? screen.width() >= 1920 : screen.width() > 1920);
    if (!used)
        QSKIP("not used at this scale");
    const QSize maximised = (QSizeF(screen) / scale).toSize() - QSize(0, ScreenBars);

    MainWindowHarness h;
    QVERIFY2(h.start(QStringLiteral("01,05,1A")), qPrintable(h.sim.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(h.countText(), QStringLiteral("Available PXU's: 3."), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!h.get<QLabel>("settingsFirmwareId")->text().isEmpty(), 15000);
    const QSize minimum = h.window->minimumSizeHint().expandedTo(h.window->minimumSize());
    QVERIFY2(minimum.width() <= maximised.width() && minimum.height() <= maximised.height(),
             qPrintable(QStringLiteral("minimum %1x%2 on %3x%4")
                            .arg(minimum.width())
                            .arg(minimum.height())
                            .arg(maximised.width())
                            .arg(maximised.height())));

    auto *table = h.get<QTableView>("deviceOverviewTableView");
    QHeaderView *header = table->horizontalHeader();
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    for (const QSize &size : {maximised, minimum}) {
        h.window->resize(size);
        QTRY_COMPARE(h.window->size(), size);
        settleLayouts();
        const QString where = QStringLiteral("%1x%2: ").arg(size.width()).arg(size.height());
        const QStringList found = faults(h.window.get());
        QVERIFY2(found.isEmpty(), qPrintable(where + found.join(QLatin1Char('\n'))));

        // Whole rows under the header: ten on a laptop screen, four at the least.
        const int rows = table->viewport()->height() / rowHeight;
        const int wanted = size == minimum ? 4 : (size.height() >= 650 ? 10 : 4);
        QVERIFY2(rows >= wanted, qPrintable(where + QStringLiteral("%1 rows").arg(rows)));
        if (size == minimum)
            continue;
        // Every column in view, none behind a scroll bar; the table fills its width.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        int columns = 0;
        for (int column = 0; column < header->count(); ++column) {
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column)
                         <= table->viewport()->width(),
                     qPrintable(where + QStringLiteral("column %1 beyond the view").arg(column)));
            columns += header->sectionSize(column);
        }
        QVERIFY2(columns >= table->viewport()->width() - 1,
                 qPrintable(where + QStringLiteral("columns %1 of %2").arg(columns).arg(table->viewport()->width())));
        // The side panel: its boxes at their natural height, and below them
        // no band of empty space taller than a row.
        for (const char *name : {"actionBox", "settingsBox"}) {
            auto *box = h.get<QWidget>(name);
            QVERIFY2(box->height() <= box->sizeHint().height(), qPrintable(where
                                                                           + QStringLiteral("%1 %2 high for %3")
                                                                                 .arg(QLatin1String(name))
                                                                                 .arg(box->height())
                                                                                 .arg(box->sizeHint().height())));
        }
        QWidget *side = h.get<QWidget>("rightSideLayoutWidget");
        QWidget *settings = h.get<QWidget>("settingsBox");
        const int belowSettings = side->height() - settings->mapTo(side, QPoint(0, settings->height())).y();
        QVERIFY2(belowSettings <= rowHeight,
                 qPrintable(where + QStringLiteral("%1 px empty below the settings").arg(belowSettings)));
        QWidget *plot = h.get<QWidget>("plotBox");
        QWidget *left = h.get<QWidget>("leftSideLayoutWidget");
        const int belowPlot = left->height() - plot->mapTo(left, QPoint(0, plot->height())).y();
        QVERIFY2(belowPlot <= rowHeight,
                 qPrintable(where + QStringLiteral("%1 px empty below the plot").arg(belowPlot)));
    }
}

void tst_Layout::settingsPanelFitsWithoutScrolling_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"English", "Francais", "Nederlands"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The PXU actions and settings are worked with all the time: on a laptop
// screen every control of them is in view without scrolling.
void tst_Layout::settingsPanelFitsWithoutScrolling()
{
    QFETCH(QString, language);
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_LANGUAGE, language);

    MainWindowHarness h;
    h.givenDevices = true;
    h.environment.translationsFolder = translationsFolder();
    QVERIFY2(h.start(QStringLiteral("01,05,1A")), qPrintable(h.sim.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(h.countText(),
                              QCoreApplication::translate("MainWindow", "Available PXU's: %n.", nullptr, 3), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!h.get<QLabel>("settingsFirmwareId")->text().isEmpty(), 15000);
    auto *area = h.get<QScrollArea>("rightSidePanelsScrollArea");
    // 1366x768 maximised, a title bar above. (The start size on a large
    // screen is looked at on a desktop: the offscreen fonts run wider than
    // a desktop's and would call for a wider window than a user has.)
    for (const QSize &size : {QSize(1366, 768 - 32)}) {
        h.window->resize(size);
        QTRY_COMPARE(h.window->size(), size);
        settleLayouts();
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QStringList outside;
        const QRect viewport = area->viewport()->rect();
        for (const char *box : {"actionBox", "settingsBox"}) {
            QWidget *group = h.get<QWidget>(box);
            QList<QWidget *> controls = group->findChildren<QWidget *>();
            controls.prepend(group);
            for (QWidget *w : qAsConst(controls)) {
                if (!isControl(w) || !w->isVisibleTo(h.window.get()))
                    continue;
                const QRect placed(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                if (!viewport.contains(placed))
                    outside << QStringLiteral("%1 at y %2..%3, view %4 high")
                                   .arg(describe(w))
                                   .arg(placed.top())
                                   .arg(placed.bottom())
                                   .arg(viewport.height());
            }
        }
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("%1x%2:\n").arg(size.width()).arg(size.height())
                                               + outside.join(QLatin1Char('\n'))));
    }
}

void tst_Layout::settingsDialog_data()
{
    languages();
}

void tst_Layout::settingsDialog()
{
    QFETCH(QString, language);
    QFETCH(bool, smallest);
    useLanguage(language);

    dialogs->leaveOpen("SettingsMenu"); // shown, not run: the test looks at it
    QWidget parent;
    parent.resize(Laptop);
    parent.show();
    SettingsMenu menu(&parent, translationsFolder());
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_LANGUAGE, language);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.width() <= Laptop.width() && menu.height() <= Laptop.height());
    if (smallest) {
        menu.resize(menu.minimumSizeHint());
        QTRY_COMPARE(menu.size(), menu.minimumSizeHint().expandedTo(menu.minimumSize()));
    }
    QCoreApplication::processEvents();
    const QStringList found = faults(&menu);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    menu.close();
}

void tst_Layout::trackingWindow_data()
{
    languages();
}

void tst_Layout::trackingWindow()
{
    QFETCH(QString, language);
    QFETCH(bool, smallest);
    useLanguage(language);

    QWidget parent;
    parent.setGeometry(QRect(QPoint(0, 0), Laptop));
    // The run is declined, which closes the window; shown again, it is idle.
    dialogs->expect(QStringLiteral("Attention"), QRegularExpression(QStringLiteral(".*")), QString(),
                    ModalDialogGuard::AnyNumber);
    dialogs->answer({QCoreApplication::translate("ObxTracking", "No")});
    ObxTracking window(QStringLiteral("01"), nullptr, TrackingTimeScale(), &parent);
    QTRY_VERIFY2_WITH_TIMEOUT(dialogs->allAnswered(), qPrintable(dialogs->pending()), 15000);
    QTRY_VERIFY(!window.isVisible());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.width() <= Laptop.width() && window.height() <= Laptop.height());
    // The run's parts too, as they are shown during a run.
    for (const char *name :
         {"primaryCurrentPlot", "primarySideStatusBox", "secondaryCurrentPlot", "secondarySideStatusBox"})
        window.findChild<QWidget *>(QLatin1String(name))->show();
    QCoreApplication::processEvents();
    if (smallest) {
        const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
        window.resize(minimum);
        QTRY_COMPARE(window.size(), minimum);
    }
    settleLayouts();
    const QStringList found = faults(&window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    window.close();
}

QTEST_MAIN(tst_Layout)
#include "tst_Layout.moc"
