/*
 * A fixed-size dialog that saves the live roaming store as a new scene. The constructor fixes the
 * scene name once and shows its number read-only beside an editable description. The save button
 * checks the description, appends the scene built from the live store and writes the document.
 * Only when the write succeeds does it clear scene design mode and accept. Cancel rejects and
 * writes nothing.
 */
#include "scenes/U4_fa_save.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "config/runtime_model.h"
#include "look/gradient_panel.h"
#include "scenes/roaming_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *fieldLabel(const QString &text, QWidget *parent, const QPoint &at)
{
    auto *label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TF4_fa_save::TF4_fa_save(ConfigDocument &doc, RuntimeModel &model, Prompter &prompter,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_doc(doc), m_model(model), m_prompter(prompter)
{
    setObjectName(QStringLiteral("F4_fa_save"));
    setWindowTitle(tr("场景保存"));
    setAccessibleName(tr("场景保存"));
    setFixedSize(383, 146);
    // Worked out before any widget exists, so a throw here leaves nothing half-built;
    // RzButton1Click saves under this name rather than looking for one again.
    m_sceneName = nextSceneName(sceneContainer(m_doc));

    auto *panel = new GradientPanel(this);
    panel->setGeometry(rect());

    // The number field below takes mid(2) of the scene name, which drops the two-character prefix
    // and keeps the three digits: 方案002 gives 002.
    QLabel *numberLabel = fieldLabel(tr("方案号："), panel, QPoint(24, 20));
    // The element name "方案002" shown in the edition's words; the number is the same.
    faedt = new QLineEdit(tr("方案%1").arg(m_sceneName.mid(2)), panel);
    faedt->setObjectName(QStringLiteral("faedt"));
    faedt->setAccessibleName(tr("方案号："));
    faedt->setReadOnly(true);
    faedt->setGeometry(24, 44, 82, 24);
    // A grey base marks the field as one the operator cannot type in; the text is set to black so
    // it stays readable on it.
    QPalette grey = faedt->palette();
    grey.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
    grey.setColor(QPalette::Text, Qt::black);
    faedt->setPalette(grey);
    numberLabel->setBuddy(faedt);

    QLabel *nameLabel = fieldLabel(tr("场景说明："), panel, QPoint(116, 20));
    namedt = new QLineEdit(panel);
    namedt->setObjectName(QStringLiteral("namedt"));
    namedt->setAccessibleName(tr("场景说明："));
    namedt->setGeometry(116, 44, 260, 24);
    nameLabel->setBuddy(namedt);

    RzButton1 = new QPushButton(tr("保存"), panel);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton1->setGeometry(196, 98, 80, 30);
    // As the default button it also fires on Enter in the description field.
    RzButton1->setDefault(true);
    RzButton2 = new QPushButton(tr("取消"), panel);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    RzButton2->setGeometry(284, 98, 80, 30);
    for (QPushButton *b : {RzButton1, RzButton2})
        b->setAccessibleName(b->text());
    connect(RzButton1, &QPushButton::clicked, this, &TF4_fa_save::RzButton1Click);
    // Cancel only rejects; the document is not touched.
    connect(RzButton2, &QPushButton::clicked, this, &QDialog::reject);
    namedt->setFocus();

    // Centres the dialog on its parent. For a parent at (100,100) sized 800x600 the centre is
    // (499,399), the dialog's own centre is (191,72), so it moves to (308,327).
    if (parent)
        move(parent->geometry().center() - rect().center());
}

void TF4_fa_save::RzButton1Click()
{
    // Trimmed only for this test, so a description of spaces alone is refused; the text is saved
    // as typed, with any surrounding spaces kept.
    if (namedt->text().trimmed().isEmpty()) {
        m_prompter.message(tr("方案说明不能为空！"), tr("提示"), Prompter::Icon::Error);
        namedt->setFocus();
        return;
    }
    // Declared outside the try so the catch can see them. scene stays null until
    // appendSceneFromStore returns, so a throw from sceneContainer or from reading the records
    // leaves nothing to remove.
    ConfigNode scenes;
    ConfigNode scene;
    try {
        scenes = sceneContainer(m_doc);
        scene = appendSceneFromStore(scenes, m_sceneName, namedt->text(), liveStore(m_doc));
        // A failed write throws after the scene is already in memory; that is the case the catch
        // undoes.
        m_doc.save();
    } catch (const AppError &e) {
        // A scene that is not on disk is not kept half-made in memory either;
        // the operator can try again or cancel.
        if (!scene.isNull())
            scenes.removeChild(scene);
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
        return;
    }
    // Reached only once the document is on disk.
    m_model.sceneDesignMode = false;
    accept();
}
