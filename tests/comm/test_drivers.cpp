// Protocol drivers: discovery, the sample drivers AVmatrix.so and
// VGAmatrix.so loaded from an application directory, and refused drivers.

#include "comm/command_list.h"
#include "comm/protocol_driver.h"
#include "config/app_error.h"
#include "node_text.h"
#include "test_support.h"

#include <QFile>

class TestDrivers : public QObject
{
    Q_OBJECT

private slots:
    void discovery();
    void sampleDrivers_data();
    void sampleDrivers();
    void refusedDrivers_data();
    void refusedDrivers();
};

void TestDrivers::discovery()
{
    // The directory holds .so names of every kind, other extensions, a case variant, a versioned
    // suffix and a folder named like a library.
    testsupport::TempAppDir dir(false);
    for (const char *name : {"AVmatrix.so", "VGAmatrix.so", "nodeprep.so", "remote_http.so", "commport.so",
                             "myVGA2.so", "vga_lower.so", "notes.txt", "Upper.SO", "VGA.so.1"})
        dir.writeFile(QString::fromLatin1(name), "x");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder.so")));

    const ProtocolDriver drivers(dir.path());
    // The expected lists show which entries count: lower-case ".so" files only, with nodeprep,
    // remote_http and commport left out. Names holding upper-case "VGA" go to the VGA list, while
    // vga_lower stays with AV.
    QCOMPARE(drivers.discover(ProtocolDriver::Matrix::Av),
             (QStringList{QStringLiteral("AVmatrix"), QStringLiteral("vga_lower")}));
    QCOMPARE(drivers.discover(ProtocolDriver::Matrix::Vga),
             (QStringList{QStringLiteral("VGAmatrix"), QStringLiteral("myVGA2")}));
    // A directory that does not exist yields an empty list rather than an error.
    QCOMPARE(ProtocolDriver(dir.filePath(QStringLiteral("absent"))).discover(ProtocolDriver::Matrix::Av),
             QStringList());
}

void TestDrivers::sampleDrivers_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("command");
    // Each node is shown as kind, T or B, and payload. AVmatrix emits kind 1 text, VGAmatrix kind
    // 2 text, and frames come out as kind 0 bytes.
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QString>("reply");    // after "<driver>: <command> ->"
    QTest::addColumn<QString>("message");  // reported through the owner, or empty

    const QString f1 = QStringLiteral("A57E1402030401AAAAAA65");
    const QString f2 = QStringLiteral("A57E0202030400AAAAAA78");
    const QString f3 = QStringLiteral("A57E11020304AAAAAAAABF");

    // Each "in*out" pair followed by % or & becomes "inVout.", so 3*10% gives 3V10.
    QTest::newRow("AV pairs") << "AVmatrix" << "3*10%3*11%_"
        << QStringList{"1:T:3V10.", "1:T:3V11."} << " 3V10. 3V11." << "";
    QTest::newRow("VGA pairs") << "VGAmatrix" << "3*10&3*11&_"
        << QStringList{"2:T:3V10.", "2:T:3V11."} << " 3V10. 3V11." << "";
    QTest::newRow("either terminator") << "AVmatrix" << "5*1&6*2%_"
        << QStringList{"1:T:5V1.", "1:T:6V2."} << " 5V1. 6V2." << "";
    QTest::newRow("placement: pairs, then frames") << "AVmatrix"
        << QStringLiteral("3*10%3*11%_") + f1 + "_" + f2 + "_" + f3 + "_"
        << QStringList{"1:T:3V10.", "1:T:3V11.", "0:B:" + f1, "0:B:" + f2, "0:B:" + f3}
        << QStringLiteral(" 3V10. 3V11. %1 %2 %3").arg(f1, f2, f3) << "";
    // Frames and pairs keep the order they have in the string.
    QTest::newRow("drop: frames, then pairs") << "VGAmatrix"
        << QStringLiteral("%1_7*4&_").arg(f1)
        << QStringList{"0:B:" + f1, "2:T:7V4."} << QStringLiteral(" %1 7V4.").arg(f1) << "";
    QTest::newRow("no wired unit") << "AVmatrix" << "_" << QStringList() << " 无命令" << "";
    QTest::newRow("empty string") << "VGAmatrix" << "" << QStringList() << " 无命令" << "";
    // A hex run with no "*" pair is passed on as bytes, but with the driver's own kind.
    QTest::newRow("unit frame to the matrix line") << "VGAmatrix" << "B200023002030033_"
        << QStringList{"2:B:B200023002030033"} << " B200023002030033" << "";
    // Whatever follows the last "_" is ignored.
    QTest::newRow("text after the last _") << "AVmatrix" << "3*10%_4*1%"
        << QStringList{"1:T:3V10."} << " 3V10." << "";
    QTest::newRow("leading zeros") << "AVmatrix" << "003*010%_"
        << QStringList{"1:T:3V10."} << " 3V10." << "";
    // The pairs before the bad one are kept; the scan stops there and reports once.
    QTest::newRow("bad pair stops the scan") << "AVmatrix" << "3*10%x*2%_4*1%_"
        << QStringList{"1:T:3V10."} << " 3V10." << "AVmatrix: 切换命令“x*2%”无效";
    QTest::newRow("pair without terminator") << "AVmatrix" << "3*10_"
        << QStringList() << " 无命令" << "“3*10”无效";
    QTest::newRow("number too long") << "VGAmatrix" << "1234567890*1&_"
        << QStringList() << " 无命令" << "VGAmatrix: 切换命令";
    // An invalid hex frame discards the whole command, including the valid pair after it.
    QTest::newRow("bad hex") << "AVmatrix" << "A5ZZ_3*1%_"
        << QStringList() << " 无命令" << "'$ZZ' is not a valid integer value";
}

void TestDrivers::sampleDrivers()
{
    QFETCH(QString, driver);
    QFETCH(QString, command);
    QFETCH(QStringList, nodes);
    QFETCH(QString, reply);
    QFETCH(QString, message);

    testsupport::TempAppDir dir;
    CommandNodeOwner owner;
    QStringList messages;
    owner.setReporter([&](const QString &m) { messages << m; });
    // Left over from an earlier build: emptied by the call.
    owner.createNode(COMMNODE_PAYLOAD_BYTES, "old", 0);

    const DriverResult result = ProtocolDriver(dir.path()).interpret(driver, owner, command);
    QCOMPARE(describe(result.head), nodes);
    // The owner holds only the nodes of the new list.
    QCOMPARE(owner.nodeCount(), nodes.size());
    // The reply is always "<driver>: <command> ->" followed by the payloads, or by the no-command
    // text when the list is empty.
    QCOMPARE(result.reply, QStringLiteral("%1: %2 ->").arg(driver, command) + reply);
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        // At most one message is reported per call, and it is matched by fragment.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(message), qPrintable(messages[0]));
    }
}

void TestDrivers::refusedDrivers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source"); // library copied in as <name>.so, or empty
    QTest::addColumn<QStringList>("fragments");

    const QString fakes = QStringLiteral(FAKE_MODULE_DIR "/");
    const QString built = testsupport::builtAppDir() + QLatin1Char('/');
    QTest::newRow("missing file") << "Nope" << "" << QStringList{"Nope.so"};
    // nodeprep.so copied under another name loads but lacks the interpret export.
    QTest::newRow("no interpret") << "NoEntry" << built + "nodeprep.so"
        << QStringList{"NoEntry.so", "interpret"};
    QTest::newRow("other interface version") << "OldVGA" << fakes + "fake_wrong_version.so"
        << QStringList{"OldVGA.so", "接口版本"};
    QTest::newRow("no version export") << "Bare" << fakes + "fake_no_version.so"
        << QStringList{"Bare.so", "commnode_interface_version"};
    QTest::newRow("not a library") << "Text" << QStringLiteral(QUELLIX_TEST_FIXTURES_DIR "/cfg_small_utf8.xml")
        << QStringList{"Text.so"};
    // A name with a path, or an empty name, is refused before any file is looked at.
    QTest::newRow("path in the name") << "../AVmatrix" << "" << QStringList{"../AVmatrix", "路径"};
    QTest::newRow("empty name") << "" << "" << QStringList{"协议驱动"};
}

void TestDrivers::refusedDrivers()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFETCH(QStringList, fragments);

    testsupport::TempAppDir dir;
    // Only rows that name a source get a file; the others test a name that finds nothing.
    if (!source.isEmpty())
        QVERIFY(QFile::copy(source, dir.filePath(name + QStringLiteral(".so"))));
    CommandNodeOwner owner;
    owner.createNode(COMMNODE_PAYLOAD_BYTES, "kept", 0);

    QString error;
    try {
        // If nothing is thrown, error stays empty and the fragment checks fail.
        ProtocolDriver(dir.path()).interpret(name, owner, QStringLiteral("3*10%_"));
    } catch (const AppError &e) {
        error = e.text();
    }
    for (const QString &fragment : fragments)
        QVERIFY2(error.contains(fragment), qPrintable(error));
    // The previous build's nodes are still there for the senders.
    QCOMPARE(owner.nodeCount(), 1);
}

QUELLIX_TEST_CORE_MAIN(TestDrivers)
#include "test_drivers.moc"
