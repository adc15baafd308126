#include "shared/ui/dialogframe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using shared::ui::dressDialog;
using shared::ui::scaleDialog;

class TestDialogFrame final : public QObject
{
    Q_OBJECT

private slots:
    void scaledWithinTheScreen_data()
    {
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("expected"); // before the screen bounds it
        QTest::newRow("100") << QSize(400, 300) << 100 << QSize(400, 300);
        QTest::newRow("150") << QSize(400, 300) << 150 << QSize(600, 450);
        // A large scale on a small screen keeps the dialog's foot in reach.
        QTest::newRow("taller than the screen") << QSize(640, 4000) << 150 << QSize(960, 6000);
        QTest::newRow("wider than the screen") << QSize(4000, 300) << 100 << QSize(4000, 300);
    }
    void scaledWithinTheScreen()
    {
        QFETCH(QSize, designed);
        QFETCH(int, percent);
        QFETCH(QSize, expected);
        QDialog dialog;
        const qreal font = dialog.font().pointSizeF();
        scaleDialog(&dialog, designed, percent);
        const QSize screen = dialog.screen()->availableGeometry().size();
        QCOMPARE(dialog.size(), expected.boundedTo(screen));
        QCOMPARE(dialog.font().pointSizeF(), font * percent / 100);
    }

    void dressedDialogHasItsParts()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Visible tabs"));
        const shared::ui::DialogParts parts = dressDialog(&dialog, Qt::red, Qt::white);
        QCOMPARE(parts.title->text(), QStringLiteral("Visible tabs"));
        QCOMPARE(parts.title->objectName(), QStringLiteral("Panel_Title"));
        QVERIFY(parts.title->font().bold());
        QCOMPARE(parts.title->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::red));
        // The fields stand on the desktop's colours, not on the frame's.
        QVERIFY(parts.body->palette().color(QPalette::Window) != QColor(Qt::red));
        QCOMPARE(parts.buttons->parentWidget()->palette().color(QPalette::Window),
                 QColor(Qt::red));
        auto* ok = new QPushButton(QStringLiteral("OK"));
        parts.buttons->addWidget(ok);
        QCOMPARE(ok->window(), &dialog);
    }
};

QTEST_MAIN(TestDialogFrame)
#include "tst_dialogframe.moc"
