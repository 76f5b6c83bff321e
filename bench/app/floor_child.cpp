// The floor of the start-up benchmark: a Qt program that only shows an empty
// dialog, printing the monotonic clock (nanoseconds) once it is shown. With
// the argument "label" the dialog holds one line of Chinese text, which adds
// the font system's start-up that any dialog with text pays.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

class ShownDialog : public QDialog
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            reject();
        });
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ShownDialog dialog;
    dialog.resize(362, 282);
    if (argc > 1 && QByteArray(argv[1]) == "label")
        (new QLabel(QStringLiteral("用户名：Administrator"), &dialog))->move(40, 130);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
