// gen_config <output file> [encoding]: writes the large test configuration.
#include "large_config.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    // Exit code 2 marks a usage error and 1 marks a failed write.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output file> [encoding, default GB2312]\n", argv[0]);
        return 2;
    }
    const QString encoding = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("GB2312");
    QFile out(QString::fromLocal8Bit(argv[1]));
    // The document is built before the file is opened, so an encoding that cannot hold the text
    // throws runtime_error, uncaught here, and leaves any existing file untouched.
    const QByteArray bytes = makeLargeConfig(encoding);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld bytes\n", static_cast<long long>(bytes.size()));
    return 0;
}
