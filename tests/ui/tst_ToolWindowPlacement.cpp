// Where the log viewer and the Bus monitor come up: beside the main window
// the first time, never over its top-left corner, and where the user left
// them after that.
#include "MainWindowTestCase.h"
#include "ToolWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class tst_ToolWindowPlacement : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void besideFirstThenWhereLeft();
};

void tst_ToolWindowPlacement::besideFirstThenWhereLeft()
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(room.left() + 10, room.top() + 10, room.width() / 3, room.height() / 2);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    QRect left;
    {
        QWidget tool(&main, Qt::Window);
        tool.resize(room.width() / 2, room.height() / 2);
        new ToolWindowPlacement(&tool, &main, QStringLiteral("tool"));
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        // Beside it, on the screen, not over it.
        QVERIFY(tool.frameGeometry().left() > main.frameGeometry().right());
        QVERIFY(room.contains(tool.frameGeometry()));
        QCOMPARE(tool.frameGeometry().top(), main.frameGeometry().top());

        tool.setGeometry(room.left() + 40, room.top() + 60, 420, 300);
        QTRY_COMPARE(tool.geometry(), QRect(room.left() + 40, room.top() + 60, 420, 300));
        left = tool.geometry();
        tool.hide();
    }
    // The next one comes up where the last was left.
    QWidget again(&main, Qt::Window);
    again.resize(room.width() / 2, room.height() / 2);
    new ToolWindowPlacement(&again, &main, QStringLiteral("tool"));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), left);
}

QTEST_MAIN(tst_ToolWindowPlacement)
#include "tst_ToolWindowPlacement.moc"
