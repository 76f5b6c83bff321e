// What a screen reader gets from every settings dialog: names from the
// visible texts, never from component names.
#include "accessibility_check.h"
#include "settings/U2_chanel.h"
#include "settings/U3_about.h"
#include "settings/U3_cfg_RGBjz.h"
#include "settings/U3_cfg_avjz.h"
#include "settings/U3_cfg_monitor.h"
#include "settings/u1_pswd.h"
#include "settings/u3_sys.h"
#include "settings/u41_child_unit_cfg.h"
#include "settings/u42_child_unit_cfg.h"
#include "settings/u4_monitor_unit_cfg.h"
#include "settings_fixture.h"

#include <QAccessible>
#include <QPushButton>

class TestSettingsAccessibility : public QObject
{
    Q_OBJECT
private slots:
    // Builds every settings dialog on the default fixture's document. The none runner rejects any
    // nested dialog without showing it, and the empty callbacks ignore changes.
    void everyDialog()
    {
        ConsoleFixture f;
        ConfigDocument &doc = f.window->document();
        const ModalRunner none = [](QDialog &) { return int(QDialog::Rejected); };
        // The vector owns the dialogs and destroys them when the test ends.
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::make_unique<Tf3_cfg_avjz>(doc, f.prompter, QStringList{"AVmatrix"}, none));
        dialogs.push_back(std::make_unique<Tf3_cfg_RGBjz>(doc, f.prompter, QStringList{"VGAmatrix"}, none));
        dialogs.push_back(std::make_unique<Tf2_chanel>(doc, f.prompter, MatrixKind::Av, QStringLiteral("01"),
                                                       ChannelDirection::In, 4));
        dialogs.push_back(std::make_unique<Tf3_cfg_monitor>(doc, f.window->model(), f.window->channels(),
                                                            f.prompter, none));
        dialogs.push_back(std::make_unique<Tf4_monitor_unit_cfg>(doc, f.prompter, QStringLiteral("01"), 6,
                                                                 [] {}, none));
        dialogs.push_back(std::make_unique<Tf41_child_unit_cfg>(doc, f.prompter, QStringLiteral("01"),
                                                                QStringLiteral("02"), 6, [] {}));
        dialogs.push_back(std::make_unique<Tf42_child_unit_cfg>(doc, f.prompter, QStringLiteral("01"),
                                                                QStringLiteral("02"), 6, [] {}));
        dialogs.push_back(std::make_unique<Tf3_sys>(doc, f.prompter));
        dialogs.push_back(std::make_unique<Tf1_psw>(doc, f.prompter, QStringLiteral("Administrator")));
        dialogs.push_back(std::make_unique<Tf3_about>(doc));
        // Each dialog is shown, waited on until exposed and checked for accessible names. It is
        // hidden before the next one, so only one is on screen at a time.
        for (const auto &d : dialogs) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            QUELLIX_VERIFY_ACCESSIBLE(d.get());
            d->hide();
        }
    }

    // Inside the tables: the cells and the row buttons are read by their texts.
    void tablesReadByText()
    {
        ConsoleFixture f;
        // Unit list for group 01 with 6 units.
        Tf4_monitor_unit_cfg units(f.window->document(), f.prompter, QStringLiteral("01"), 6, [] {});
        units.show();
        QVERIFY(QTest::qWaitForWindowExposed(&units));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(units.table());
        QVERIFY(table && table->tableInterface());
        // Row 1, column 1 is the unit cell of unit 02, read by its text.
        QCOMPARE(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("02"));
        // Row 0's AV button is named by its caption text.
        QAccessibleInterface *button =
            QAccessible::queryAccessibleInterface(units.table()->rowButton(0, Tf4_monitor_unit_cfg::AvButton));
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("AV1-AV8通道设置"));
    }
};

QUELLIX_TEST_MAIN(TestSettingsAccessibility)
#include "test_settings_accessibility.moc"
