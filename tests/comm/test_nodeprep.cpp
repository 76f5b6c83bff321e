// nodeprep.so loaded from an application directory, as the console loads it.

#include "comm/command_list.h"
#include "comm/node_library.h"
#include "comm/shared_library.h"
#include "config/app_error.h"
#include "node_text.h"
#include "test_support.h"

// Drives nodeprep.so in two ways: through NodeLibrary, which loads it from an application
// directory and builds into a CommandNodeOwner, and directly through its exported commnode_init
// with an owner struct.
class TestNodeprep : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test and each data row gets a fresh owner, so node counts start at zero; its
        // reporter gathers the library's messages into m_reports.
        m_owner = std::make_unique<CommandNodeOwner>();
        m_reports.clear();
        m_owner->setReporter([this](const QString &message) { m_reports << message; });
    }
    // Dropping the owner frees any nodes the test left.
    void cleanup() { m_owner.reset(); }

    void parse_data()
    {
        // kind chooses how non-screen items are routed; nodes holds the expected describe()
        // strings, whose fields the rows show as target, B for bytes or T for text, and payload;
        // report is the one expected message, empty for none.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QString>("report");

        const QString none;
        // An item ends at each underscore. An item starting with upper-case A5 becomes a target 0
        // node. Other items follow the kind, as the "__" rows show: 11 gives 1:B, 12 gives 1:T, 21
        // gives 2:B and 22 gives 2:T.
        QTest::newRow("screen then unit frame") << 11 << "A57E0102_B2000230_"
            << QStringList{"0:B:A57E0102", "1:B:B2000230"} << none;
        QTest::newRow("lower-case a5 is no screen item") << 11 << "a57e_"
            << QStringList{"1:B:A57E"} << none;
        // Hex is read in pairs, so "ABC" yields the one byte AB and the lone C is dropped.
        QTest::newRow("odd last character ignored") << 11 << "ABC_"
            << QStringList{"1:B:AB"} << none;
        // The odd trailing Z is dropped before any conversion, so no error is reported.
        QTest::newRow("odd last character never converted") << 11 << "A5Z_"
            << QStringList{"0:B:A5"} << none;
        QTest::newRow("lower-case hex digits") << 11 << "A5ff_b2_"
            << QStringList{"0:B:A5FF", "1:B:B2"} << none;
        QTest::newRow("single character item") << 11 << "A_"
            << QStringList{"1:B:"} << none;
        QTest::newRow("bare A5") << 11 << "A5_" << QStringList{"0:B:A5"} << none;
        QTest::newRow("text after last _ ignored") << 11 << "A57E_B200"
            << QStringList{"0:B:A57E"} << none;
        QTest::newRow("no _ at all") << 11 << "A57E0102" << QStringList{} << none;
        QTest::newRow("empty string") << 11 << "" << QStringList{} << none;

        QTest::newRow("__ kind 11") << 11 << "__" << QStringList{"1:B:", "1:B:"} << none;
        QTest::newRow("__ kind 12") << 12 << "__" << QStringList{"1:T:", "1:T:"} << none;
        QTest::newRow("__ kind 21") << 21 << "__" << QStringList{"2:B:", "2:B:"} << none;
        QTest::newRow("__ kind 22") << 22 << "__" << QStringList{"2:T:", "2:T:"} << none;
        // Kinds 0 and 13 make no node for a non-screen item, not even an empty one.
        QTest::newRow("__ kind 0") << 0 << "__" << QStringList{} << none;
        QTest::newRow("__ kind 13") << 13 << "__" << QStringList{} << none;

        const QString mixed = "A57E14_3*10%3*11%_A57E11_";
        QTest::newRow("kind 12 text to AV") << 12 << mixed
            << QStringList{"0:B:A57E14", "1:T:3*10%3*11%", "0:B:A57E11"} << none;
        QTest::newRow("kind 22 text to VGA") << 22 << mixed
            << QStringList{"0:B:A57E14", "2:T:3*10%3*11%", "0:B:A57E11"} << none;
        QTest::newRow("kind 21 bytes to VGA") << 21 << "A57E_B20002_"
            << QStringList{"0:B:A57E", "2:B:B20002"} << none;
        // With kind -1 or 99 only the A5 items survive, and the text item between them is dropped
        // without a report.
        QTest::newRow("other kind keeps screen items only") << -1 << mixed
            << QStringList{"0:B:A57E14", "0:B:A57E11"} << none;
        QTest::newRow("other kind 99, lower-case a5 dropped") << 99 << "a57e_A5_"
            << QStringList{"0:B:A5"} << none;

        const QString zz = "'$ZZ' is not a valid integer value";
        // A bad hex pair ends the scan with one report; the nodes already made are returned, so
        // A511 in the next row is never built.
        QTest::newRow("bad pair in first item") << 11 << "A5ZZ_" << QStringList{} << zz;
        QTest::newRow("bad pair keeps nodes so far") << 11 << "A57E_B2ZZ_A511_"
            << QStringList{"0:B:A57E"} << zz;
        // Kind 11 reads 3*10% as hex bytes, so its first pair fails.
        QTest::newRow("switching pair as bytes") << 11 << "A57E_3*10%_"
            << QStringList{"0:B:A57E"} << "'$3*' is not a valid integer value";
        // A blank inside a pair is not skipped and fails the conversion.
        QTest::newRow("blank is not hex") << 11 << "A5 1_"
            << QStringList{} << "'$ 1' is not a valid integer value";
    }

    void parse()
    {
        QFETCH(int, kind);
        QFETCH(QString, command);
        QFETCH(QStringList, nodes);
        QFETCH(QString, report);

        testsupport::TempAppDir dir;
        // describe(head) runs after the temporary NodeLibrary is destroyed, so the nodes must
        // belong to the owner.
        const Tcommlinknode *head = NodeLibrary(dir.path()).build(kind, *m_owner, command);
        QCOMPARE(describe(head), nodes);
        // The owner holds exactly as many nodes as the returned list, so no node is made off the
        // list.
        QCOMPARE(m_owner->nodeCount(), nodes.size());
        QCOMPARE(m_reports, report.isEmpty() ? QStringList{} : QStringList{report});
    }

    // Every call frees the previous call's nodes, also when it makes none.
    void ownerEmptiedEveryCall()
    {
        testsupport::TempAppDir dir;
        const NodeLibrary library(dir.path());

        const Tcommlinknode *first = library.build(11, *m_owner, "A57E_B200_");
        QCOMPARE(describe(first).size(), 2);
        QCOMPARE(m_owner->nodeCount(), 2);

        const Tcommlinknode *second = library.build(11, *m_owner, "A511_");
        QCOMPARE(describe(second), QStringList{"0:B:A511"});
        QCOMPARE(m_owner->nodeCount(), 1);

        // A command with no underscore makes no node, yet the previous build's node is still
        // freed.
        QCOMPARE(library.build(11, *m_owner, "A57E0102"), nullptr);
        QCOMPARE(m_owner->nodeCount(), 0);

        library.build(11, *m_owner, "A5_A5_A5_");
        // An unknown kind returns null and also empties the owner.
        QCOMPARE(library.build(7, *m_owner, "B200_"), nullptr);
        QCOMPARE(m_owner->nodeCount(), 0);

        library.build(11, *m_owner, "A5_A5_A5_");
        // A failure in the first item likewise leaves the owner empty.
        QCOMPARE(library.build(11, *m_owner, "A5ZZ_"), nullptr);
        QCOMPARE(m_owner->nodeCount(), 0);
    }

    // The list outlives the library: the console reads it after unloading.
    void nodesReadableAfterUnload()
    {
        testsupport::TempAppDir dir;
        const Tcommlinknode *head = nullptr;
        {
            // The library lives only inside this block; head is read after the library is
            // unloaded.
            SharedLibrary lib = SharedLibrary::openCommandNodeLibrary(dir.filePath("nodeprep.so"));
            const auto init = lib.function<commnode_init_fn>(COMMNODE_INIT_SYMBOL);
            head = init(12, m_owner->owner(), "A57E_1*2%_");
        }
        QCOMPARE(describe(head), (QStringList{"0:B:A57E", "1:T:1*2%"}));
        // A text payload is also a C string.
        QCOMPARE(reinterpret_cast<const char *>(head->next->data), "1*2%");
    }

    void nullArguments()
    {
        testsupport::TempAppDir dir;
        SharedLibrary lib = SharedLibrary::openCommandNodeLibrary(dir.filePath("nodeprep.so"));
        const auto init = lib.function<commnode_init_fn>(COMMNODE_INIT_SYMBOL);
        // A null owner gives no list.
        QCOMPARE(init(11, nullptr, "A5_"), nullptr);

        init(11, m_owner->owner(), "A5_B2_");
        // A null command returns null and still frees the two nodes from the call before.
        QCOMPARE(init(11, m_owner->owner(), nullptr), nullptr);
        QCOMPARE(m_owner->nodeCount(), 0);
    }

    // When the host runs out of memory the scan stops at once, says so and
    // returns what was made.
    void allocationFailureStopsScan()
    {
        // Wraps the real owner: c is copied from it, and host points back at this struct, so each
        // callback casts host to reach the budget and the real owner.
        struct LimitedOwner
        {
            commnode_owner c;
            CommandNodeOwner *real;
            int budget;
            int refused = 0;
            QStringList reports;
        } limited{*m_owner->owner(), m_owner.get(), 2, 0, {}};
        limited.c.host = &limited;
        limited.c.create_node = [](commnode_owner *o, int32_t type, const uint8_t *data,
                                   uint32_t length, int32_t kind) -> Tcommlinknode * {
            auto *self = static_cast<LimitedOwner *>(o->host);
            // The old value is compared. With budget 2 the first two calls pass (2→1, then 1→0),
            // and the third finds 0 and is refused.
            if (self->budget-- <= 0) {
                ++self->refused;
                return nullptr;
            }
            return self->real->owner()->create_node(self->real->owner(), type, data, length, kind);
        };
        limited.c.free_all = [](commnode_owner *o) {
            auto *self = static_cast<LimitedOwner *>(o->host);
            // free_all is passed to the real owner, which holds the nodes that were made.
            self->real->freeAll();
        };
        limited.c.report = [](commnode_owner *o, const char *message) {
            // Reports land here and not in m_reports, because the library is handed &limited.c.
            static_cast<LimitedOwner *>(o->host)->reports << QString::fromUtf8(message);
        };

        testsupport::TempAppDir dir;
        SharedLibrary lib = SharedLibrary::openCommandNodeLibrary(dir.filePath("nodeprep.so"));
        const auto init = lib.function<commnode_init_fn>(COMMNODE_INIT_SYMBOL);
        const Tcommlinknode *head = init(11, &limited.c, "A501_A502_A503_A504_");
        QCOMPARE(describe(head), (QStringList{"0:B:A501", "0:B:A502"}));
        // Only one refusal: once the third item's node is refused, no node is requested for A504.
        QCOMPARE(limited.refused, 1);
        QCOMPARE(limited.reports, QStringList{"内存不足，命令表没有生成完整"});
    }

    // A long list, as for a large wall, in order and complete.
    void longCommand()
    {
        testsupport::TempAppDir dir;
        QString command;
        QStringList expected;
        for (int i = 0; i < 1024; ++i) {
            // Pairs run from 1*1% at i=0, through 1*65% at i=64, to 64*1024% at i=1023, so every
            // item differs and order and completeness can be checked.
            const QString pair = QStringLiteral("%1*%2%").arg(i % 64 + 1).arg(i + 1);
            command += pair + QLatin1Char('_');
            expected << "1:T:" + pair;
        }
        // Kind 12 makes every item a text node on target 1.
        QCOMPARE(describe(NodeLibrary(dir.path()).build(12, *m_owner, command)), expected);
    }

    void hostErrors_data()
    {
        QTest::addColumn<QString>("module"); // copied in as nodeprep.so; empty: none
        QTest::addColumn<QString>("garbage"); // written as nodeprep.so instead
        QTest::addColumn<QString>("fragment");

        // A row with neither a module nor garbage leaves the directory without nodeprep.so.
        QTest::newRow("missing library") << QString() << QString() << "找不到库文件";
        QTest::newRow("not a library") << QString() << "not an ELF file" << "无法加载库文件";
        QTest::newRow("no version export") << "fake_no_version.so" << QString()
            << "没有导出函数 commnode_interface_version";
        QTest::newRow("no commnode_init") << "fake_no_init.so" << QString()
            << "没有导出函数 commnode_init";
        // The fake reports a version one above COMMNODE_INTERFACE_VERSION, and the message names
        // both versions.
        QTest::newRow("version mismatch") << "fake_wrong_version.so" << QString()
            << QStringLiteral("的接口版本为 %1，本程序需要版本 %2")
                   .arg(COMMNODE_INTERFACE_VERSION + 1)
                   .arg(COMMNODE_INTERFACE_VERSION);
    }

    // A refused library leaves the previous build's nodes alone.
    void hostErrors()
    {
        QFETCH(QString, module);
        QFETCH(QString, garbage);
        QFETCH(QString, fragment);

        testsupport::TempAppDir good;
        // A good build comes first, so the refusal below can be checked against nodes that already
        // exist.
        const Tcommlinknode *head = NodeLibrary(good.path()).build(11, *m_owner, "A57E_");

        // false leaves nodeprep.so out of the directory, so each row supplies its own file or
        // none.
        testsupport::TempAppDir dir(false);
        if (!module.isEmpty())
            QVERIFY(QFile::copy(QStringLiteral(FAKE_MODULE_DIR "/") + module,
                                dir.filePath("nodeprep.so")));
        if (!garbage.isEmpty())
            dir.writeFile("nodeprep.so", garbage.toUtf8());

        const NodeLibrary library(dir.path());
        try {
            library.build(11, *m_owner, "A5_");
            QFAIL("the library was not refused");
        } catch (const AppError &e) {
            // The message must name both the reason and the full path of the refused file.
            QVERIFY2(e.text().contains(fragment), qPrintable(e.text()));
            QVERIFY2(e.text().contains(dir.filePath("nodeprep.so")), qPrintable(e.text()));
        }
        // The refused build did not free the earlier node.
        QCOMPARE(m_owner->nodeCount(), 1);
        QCOMPARE(describe(head), QStringList{"0:B:A57E"});
    }

    // A bare file name must not send the loader searching its system paths.
    void relativePathStaysLocal()
    {
        testsupport::TempAppDir dir(false);
        const QString previous = QDir::currentPath();
        // The current directory is an empty temporary one, so a bare name could only load through
        // the loader's own search.
        QVERIFY(QDir::setCurrent(dir.path()));
        try {
            SharedLibrary lib(QStringLiteral("libc.so.6"));
            // The working directory is restored in both branches before QFAIL or QVERIFY can
            // return from the test, so later tests keep the original path.
            QDir::setCurrent(previous);
            QFAIL("a library outside the given directory was loaded");
        } catch (const AppError &e) {
            QDir::setCurrent(previous);
            // The error names the file resolved in the current directory, which shows that the
            // bare name was taken as a local path.
            QVERIFY2(e.text().contains(dir.filePath("libc.so.6")), qPrintable(e.text()));
        }
    }

private:
    // Recreated in init and released in cleanup for every test and row.
    std::unique_ptr<CommandNodeOwner> m_owner;
    QStringList m_reports;
};

QUELLIX_TEST_CORE_MAIN(TestNodeprep)
#include "test_nodeprep.moc"
