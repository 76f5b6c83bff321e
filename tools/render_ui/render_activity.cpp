// "操作记录" rendered to PNG on a sample log: every kind of actor and outcome.
#include "render_activity.h"

#include "config/clock.h"
#include "remote/activity_log.h"
#include "remote/activity_viewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstdio>

namespace {

// Fixed clock that the log takes its times from. add moves at forward before each write, so the
// entries get increasing times.
class SampleClock : public Clock
{
public:
    QDateTime now() const override { return at; }
    // Local time with a fixed offset of UTC+8.
    QDateTime at{QDate(2024, 3, 7), QTime(7, 59, 58), QTimeZone(8 * 3600)};
};

bool shoot(QWidget &w, const QString &dir, const QString &name)
{
    // Five passes of the event loop let pending layout and paint events run before the widget is
    // grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString path = QDir(dir).filePath(name);
    std::printf("%s\n", qPrintable(path));
    return w.grab().save(path);
}

} // namespace

bool renderActivity(Prompter &prompter, const QString &out)
{
    // Declared first, so the folder outlives the log and the viewer, which are destroyed before
    // it.
    QTemporaryDir dir;
    SampleClock clock;
    ActivityLog log(dir.path(), clock);
    // seconds is added to the previous entry's time, so the offsets accumulate: the third entry
    // lies 6 s after the first.
    auto add = [&](int seconds, const char *who, const char *op, int first, int last, int matrix,
                   int input, const char *scene, const char *detail, const char *outcome,
                   const char *reason) {
        clock.at = clock.at.addSecs(seconds);
        ActivityEntry e;
        e.who = QString::fromUtf8(who);
        e.op = QString::fromUtf8(op);
        e.first = first;
        e.last = last;
        e.matrix = matrix;
        e.input = input;
        e.scene = QString::fromUtf8(scene);
        e.detail = QString::fromUtf8(detail);
        e.outcome = QString::fromUtf8(outcome);
        e.reason = QString::fromUtf8(reason);
        log.write(e);
    };
    add(0, "User", "login", 0, 0, 0, 0, "", "", "refused", "密码错误!");
    add(4, "Administrator", "login", 0, 0, 0, 0, "", "", "ok", "");
    add(2, "schedule", "recall", 0, 0, 0, 0, "001", "", "sent", "");
    add(35, "Administrator", "route AV", 2, 3, 2, 3, "", "", "sent", "");
    add(12, "Administrator", "splice", 5, 8, 0, 0, "", "", "sent", "");
    add(9, "Administrator", "input", 1, 1, 0, 0, "", "HDMI1", "sent", "");
    add(60, "remote 127.0.0.1", "recall", 0, 0, 0, 0, "002", "", "sent", "");
    add(3, "remote 127.0.0.1", "wall/splice", 1, 9, 0, 0, "", "", "refused",
        "单元 1 到 9 超出屏幕墙 2 行 4 列，单元 1 到 8");
    add(5, "remote 127.0.0.1", "route VGA", 1, 4, 2, 5, "", "", "line not open", "VGA矩阵串口没有打开");
    add(30, "Administrator", "split", 1, 1, 0, 0, "", "", "recorded", "");
    add(20, "Administrator", "settings", 0, 0, 0, 0, "", "系统设置", "saved", "");
    add(600, "Administrator", "power off", 1, 8, 0, 0, "", "", "sent", "");

    // The viewer is given the same folder the log wrote to.
    ActivityViewer viewer(dir.path(), prompter);
    viewer.resize(980, 460);
    viewer.show();
    bool ok = shoot(viewer, out, QStringLiteral("activity_log.png"));
    // Choosing one actor in the who filter narrows the view for the second shot. Index 0 is
    // restored before the text filter is set for the third shot.
    viewer.whoFilter()->setCurrentText(QStringLiteral("remote 127.0.0.1"));
    // &= keeps taking the remaining pictures after a failed save.
    ok &= shoot(viewer, out, QStringLiteral("activity_log_remote.png"));
    viewer.whoFilter()->setCurrentIndex(0);
    viewer.textFilter()->setText(QStringLiteral("拒绝"));
    ok &= shoot(viewer, out, QStringLiteral("activity_log_refused.png"));
    return ok;
}
