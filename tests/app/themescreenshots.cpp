// Not run by CTest: pictures of the window dressed by the default theme and
// by a theme of other pictures and colours, of the colour panels, and of the
// chooser and the editor at the window scales 100 and 150, for looking at.
// Usage: THEME_SHOTS=<folder> theme_screenshots  (writes themes-*.png there)
#include "app/ui/optionstab.h"
#include "mainwindowrig.h"
#include "themes/themefiles.h"
#include "themes/themetext.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

QString folder()
{
    // Falls back to the current folder when THEME_SHOTS is unset.
    return qEnvironmentVariable("THEME_SHOTS", QStringLiteral("."));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A button picture: a coloured disc with a mark on a see-through corner colour.
QImage glyph(QColor colour, const QString& mark, int side = 20)
{
    // Filled with the corner colour first, so whatever the disc leaves uncovered keeps it.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    // Inset by 1.5 pixels so the outline stays inside the image.
    p.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    // The mark is two thirds of the side high: 13 pixels for the default side of 20.
    font.setPixelSize(side * 2 / 3);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, mark);
    p.end();
    // After painting, the bottom-left pixel is written back to the corner colour, so that pixel
    // holds it exactly.
    image.setPixel(0, side - 1, qRgb(255, 0, 255));
    return image;
}

// "Sunset": other pictures, other colours, other fonts.
void makeSunset(const QString& themes)
{
    const QString dir = QDir(themes).filePath("Sunset");
    QVERIFY(QDir().mkpath(dir));
    // Each tuple gives the file name, the disc colour and the mark of one button picture.
    const QList<std::tuple<const char*, QColor, const char*>> glyphs{
        {"add.bmp", QColor(0x2e, 0x8b, 0x57), "+"},   {"del.bmp", QColor(0xc0, 0x39, 0x2b), "x"},
        {"mod.bmp", QColor(0xd3, 0x84, 0x00), "e"},   {"dup.bmp", QColor(0x29, 0x80, 0xb9), "2"},
        {"print.bmp", QColor(0x55, 0x55, 0x55), "p"}, {"invert.bmp", QColor(0x8e, 0x44, 0xad), "^"},
        {"help_hint.bmp", QColor(0x16, 0xa0, 0x85), "?"},
        {"co_kill.bmp", QColor(0xc0, 0x39, 0x2b), "x"},
        {"co_about.bmp", QColor(0x29, 0x80, 0xb9), "i"},
        {"co_refresh.bmp", QColor(0x2e, 0x8b, 0x57), "r"},
        {"date_today.bmp", QColor(0xe6, 0x7e, 0x22), "T"},
        {"date_back.bmp", QColor(0xe6, 0x7e, 0x22), "<"},
        {"date_next.bmp", QColor(0xe6, 0x7e, 0x22), ">"}};
    for (const auto& [file, colour, mark] : glyphs)
        QVERIFY(glyph(colour, QString::fromLatin1(mark))
                    .save(QDir(dir).filePath(QString::fromLatin1(file)), "BMP"));
    // One horizontal gradient paints both the bar picture and the preview.
    QImage bar(400, 34, QImage::Format_RGB32);
    QPainter p(&bar);
    QLinearGradient gradient(0, 0, 400, 0);
    gradient.setColorAt(0, QColor(0x8b, 0x1e, 0x3f));
    gradient.setColorAt(1, QColor(0xf3, 0x9c, 0x12));
    p.fillRect(bar.rect(), gradient);
    p.end();
    QVERIFY(bar.save(QDir(dir).filePath("barra_mid_s.bmp"), "BMP"));
    QImage preview(200, 150, QImage::Format_RGB32);
    QPainter q(&preview);
    q.fillRect(preview.rect(), gradient);
    q.end();
    QVERIFY(preview.save(QDir(dir).filePath("preview.bmp"), "BMP"));
    writeBytes(dir + "/Colors.clr",
               themes::textFileBytes({"$003F1E8B", "$0012B3F3", "$00578B2E", "$00B98029",
                                      "$00227EE6", "$00AD448E", "$00A5A5A5", "$0085A016",
                                      "$0012479C"}));
    // Starts from the default font lines and changes only the lines at these indices, so the other
    // lines keep their defaults.
    QStringList fonts = themes::defaultFontLines();
    fonts[1] = "DejaVu Serif";
    fonts[3] = "clWhite";
    fonts[6] = "DejaVu Sans";
    fonts[8] = "clNavy";
    fonts[11] = "DejaVu Sans";
    fonts[22] = "coloratissime";
    writeBytes(dir + "/Fonts.txt", themes::textFileBytes(fonts));
    writeBytes(dir + "/Alarm.wav", "RIFF");
}

void grabModal(QObject* owner, const QString& name)
{
    auto* poll = new QTimer(owner);
    // Polls every 20 ms because the next click() blocks inside the dialog's exec(). The timer
    // still fires in that modal loop, and reject() ends it so the test goes on.
    QObject::connect(poll, &QTimer::timeout, owner, [poll, name] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            // Stopped and released as soon as one modal dialog has been grabbed, so a later dialog
            // needs a new call.
            poll->deleteLater();
            // Gives the dialog 50 ms to paint before it is grabbed.
            QTest::qWait(50);
            dialog->grab().save(folder() + u'/' + name);
            dialog->reject();
        }
    });
    poll->start(20);
}

} // namespace

class ThemeScreenshots final : public QObject
{
    Q_OBJECT
private slots:
    void shots_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("scaleIndex");
        QTest::newRow("default 100") << "default" << 0;
        QTest::newRow("Sunset 100") << "Sunset" << 0;
        // Scale index 5 is the one the 150 pictures are tagged with, by the formula in shots().
        QTest::newRow("Sunset 150") << "Sunset" << 5;
        QTest::newRow("default 150") << "default" << 5;
    }
    void shots()
    {
        QFETCH(QString, theme);
        QFETCH(int, scaleIndex);
        MainWindowRig r;
        // The Sunset folder is written into the rig's themes folder before the window starts, so
        // both rows can choose it by name.
        makeSunset(QDir(r.dir.path()).filePath("themes"));
        app::TMainForm& w = r.shown(QStringLiteral("minimized = \"N\", theme_name = \"") + theme +
                                    QStringLiteral("\", scala_index = ") +
                                    QString::number(scaleIndex));
        w.resize(670, 592);
        // Example: "Sunset" at index 5 gives "sunset-150", and "default" at index 0 gives
        // "default-100".
        const QString tag = theme.toLower() + u'-' + QString::number(100 + 10 * scaleIndex);
        QTest::qWait(100);
        for (int tab : {app::TMainForm::Today, app::TMainForm::Shot}) {
            w.pageControl()->setCurrentIndex(tab);
            QTest::qWait(50);
            QVERIFY(w.grab().save(folder() + QStringLiteral("/themes-") + tag +
                                  (tab == app::TMainForm::Today ? "-today.png" : "-oneshot.png")));
        }
        w.pageControl()->setCurrentIndex(app::TMainForm::Setup);
        if (auto* sub = w.findChild<QTabWidget*>("PageControlOpzioni"))
            sub->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(w.grab().save(folder() + QStringLiteral("/themes-") + tag + "-colours.png"));
        // Armed before the click, because the click does not return until the dialog closes.
        grabModal(this, QStringLiteral("themes-") + tag + "-chooser.png");
        w.findChild<QPushButton*>("SpeedButtonCambiaTema")->click();
        grabModal(this, QStringLiteral("themes-") + tag + "-editor.png");
        w.findChild<QPushButton*>("SpeedButtonModificaTema")->click();
    }
};

QTEST_MAIN(ThemeScreenshots)
#include "themescreenshots.moc"
