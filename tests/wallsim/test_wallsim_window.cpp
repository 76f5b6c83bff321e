// The simulator's window after a drop and a few other commands; the picture
// is written to wallsim_window.png in the test's build folder for a look.

#include "test_support.h"
#include "tools/wallsim/sim_window.h"
#include "tools/wallsim/wall_config.h"
#include "tools/wallsim/wall_session.h"
#include "tools/wallsim/wall_view.h"
#include "wall/screen_frame.h"

#include <QPlainTextEdit>

using namespace wallsim;

namespace {

QByteArray op(int first, int last, std::initializer_list<std::pair<int, int>> commands,
              bool trailer = true)
{
    QByteArray out;
    for (const auto &[command, p1] : commands)
        out += screenFrame(command, first, last, 4, p1);
    if (trailer)
        out += screenFrame(ScreenCommand::Trailer, first, last, 4);
    return out;
}

double brightness(const QImage &img, const QPointF &p)
{
    return QColor(img.pixel(p.toPoint())).valueF();
}

} // namespace

class TestWallsimWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheWallAndTheLog();
};

void TestWallsimWindow::showsTheWallAndTheLog()
{
    testsupport::TempAppDir app(false);
    QFile f(QStringLiteral(WALLSIM_TEST_DIR "/cfg_shared_line.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    app.writeFile(QStringLiteral("cfg_ch.xml"), f.readAll());
    WallSession session(loadWallConfig(app.path()));
    SimWindow window(session);
    window.resize(1280, 760);
    window.show();

    // The console's drop of AV input 3 on units 2..3 (AV2), and its driver's text.
    session.feed(1, QByteArray::fromHex(
                        "A57E1402030401AAAAAA65A57E0202030400AAAAAA78A57E11020304AAAAAAAABF"));
    session.feed(2, "3V10.3V11.");
    // VGA1 input 2 over units 5..6; a local input; AV1 with blanking and borders.
    session.feed(1, op(5, 6, {{ScreenCommand::InputSelect, 8}, {ScreenCommand::Splice, 0}}));
    session.feed(2, "2V5.2V6.");
    session.feed(1, op(1, 1, {{ScreenCommand::InputSelect, 15}}));
    session.feed(1, op(7, 7, {{ScreenCommand::InputSelect, 0}, {ScreenCommand::Blanking, 0}}));
    session.feed(1, screenFrame(ScreenCommand::Border, 7, 7, 4, 10, 10, 20, 20)
                        + screenFrame(ScreenCommand::Trailer, 7, 7, 4));
    session.feed(2, "1V7.");
    // Unit 4 switched off; unit 8 waits for its trailer.
    session.feed(1, screenFrame(ScreenCommand::Power, 4, 4, 4, 1));
    session.feed(1, op(8, 8, {{ScreenCommand::InputSelect, 1}}, false));
    // A broken frame and some noise.
    session.feed(1, QByteArray::fromHex("A57E1402030401AAAAAA66FFFE"));
    session.flushAll();
    QCoreApplication::processEvents();

    const QImage shot = window.grab().toImage();
    const QString png = QStringLiteral(WALLSIM_PNG_DIR "/wallsim_window.png");
    QVERIFY(shot.save(png));
    qInfo("window picture: %s", qPrintable(png));

    WallView *view = window.wallView();
    const QPoint origin = view->mapTo(&window, QPoint(0, 0));
    auto centre = [&](int index) { return view->screenRect(index).center() + origin; };
    // The spliced pair shows one picture; the switched-off screen is dark.
    QVERIFY(brightness(shot, centre(1) + QPointF(0, 40)) > 0.3);
    QVERIFY(brightness(shot, view->screenRect(3).topLeft() + origin + QPointF(30, 60)) < 0.1);
    const QString log = window.logView()->toPlainText();
    QVERIFY(log.contains(QStringLiteral("矩阵切换：输入3 → 输出10")));
    QVERIFY(log.contains(QStringLiteral("屏幕帧校验错误")));
    QVERIFY(log.contains(QStringLiteral("无法识别的字节（2个）：FF FE")));
}

QUELLIX_TEST_MAIN(TestWallsimWindow)
#include "test_wallsim_window.moc"
