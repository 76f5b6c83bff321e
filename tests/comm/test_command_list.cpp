// The host's owner list: what nodeprep.so and the drivers get to call.

#include "comm/command_list.h"
#include "config/app_error.h"
#include "test_support.h"

class TestCommandList : public QObject
{
    Q_OBJECT

private slots:
    void createNodeCopiesPayload()
    {
        CommandNodeOwner owner;
        QByteArray bytes = QByteArray::fromHex("A57E00FF");
        Tcommlinknode *node = owner.createNode(COMMNODE_PAYLOAD_BYTES, bytes, COMMNODE_KIND_SCREENS);
        bytes[0] = 0;
        QCOMPARE(nodePayload(node), QByteArray::fromHex("A57E00FF"));
        QCOMPARE(node->kind, COMMNODE_KIND_SCREENS);
        QCOMPARE(node->payload_type, COMMNODE_PAYLOAD_BYTES);
        QCOMPARE(node->next, nullptr);
        QCOMPARE(node->data[node->length], uint8_t(0)); // readable as a C string
        QCOMPARE(owner.nodeCount(), 1);
    }

    // What a C library may pass: an empty payload has data all the same;
    // a NULL source with a length is refused, not read.
    void createNodeThroughInterface()
    {
        CommandNodeOwner owner;
        commnode_owner *c = owner.owner();
        Tcommlinknode *empty = c->create_node(c, COMMNODE_PAYLOAD_TEXT, nullptr, 0, COMMNODE_KIND_VGA);
        QVERIFY(empty);
        QVERIFY(empty->data);
        QCOMPARE(empty->length, 0u);
        QCOMPARE(c->create_node(c, COMMNODE_PAYLOAD_BYTES, nullptr, 4, COMMNODE_KIND_AV), nullptr);
        QCOMPARE(owner.nodeCount(), 1);
    }

    void freeAllEmptiesAndOwnerStaysUsable()
    {
        CommandNodeOwner owner;
        commnode_owner *c = owner.owner();
        for (int i = 0; i < 5; ++i)
            owner.createNode(COMMNODE_PAYLOAD_BYTES, QByteArray(i, 'x'), COMMNODE_KIND_AV);
        QVERIFY(c->copy_text(c, "reply"));
        c->free_all(c);
        QCOMPARE(owner.nodeCount(), 0);
        owner.createNode(COMMNODE_PAYLOAD_TEXT, "1*2%", COMMNODE_KIND_AV);
        QCOMPARE(owner.nodeCount(), 1);
        // The rest is freed by the destructor (the leak checker watches).
        QVERIFY(c->copy_text(c, "left for the destructor"));
    }

    void copyTextIsIndependent()
    {
        CommandNodeOwner owner;
        commnode_owner *c = owner.owner();
        char source[] = "通道 3 已切换";
        char *copy = c->copy_text(c, source);
        source[0] = 'X';
        QCOMPARE(QString::fromUtf8(copy), QStringLiteral("通道 3 已切换"));
        QCOMPARE(c->copy_text(c, nullptr), "");
    }

    void reportReachesReporter()
    {
        CommandNodeOwner owner;
        QStringList messages;
        owner.setReporter([&](const QString &m) { messages << m; });
        commnode_owner *c = owner.owner();
        c->report(c, "'$ZZ' is not a valid integer value");
        c->report(c, "内存不足");
        QCOMPARE(messages, (QStringList{"'$ZZ' is not a valid integer value", "内存不足"}));
    }

    void reportWithoutReporterWarns()
    {
        CommandNodeOwner owner;
        QTest::ignoreMessage(QtWarningMsg, "'$ZZ' is not a valid integer value");
        owner.owner()->report(owner.owner(), "'$ZZ' is not a valid integer value");
    }

    // The reporter runs inside a library's call: whatever it throws must
    // stay on the host's side.
    void throwingReporterStaysOnHostSide()
    {
        CommandNodeOwner owner;
        owner.setReporter([](const QString &) { throw AppError(QStringLiteral("boom")); });
        QTest::ignoreMessage(QtWarningMsg, "command node message lost: x");
        owner.owner()->report(owner.owner(), "x");
    }
};

QUELLIX_TEST_CORE_MAIN(TestCommandList)
#include "test_command_list.moc"
