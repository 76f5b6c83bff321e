/*
 * Builds the frame shared by the settings dialogs. SettingsDialog fills its client area with a
 * gradient panel, and every button and label it makes is parented to that panel. TableDialog lays
 * one SettingsTable, a right-aligned button bar and an optional hint line onto the panel. Its
 * done() commits any table edit still open before the dialog closes, so whatever runner shows the
 * dialog, the last typed value reaches the table.
 */
#include "settings/settings_dialog.h"

#include "look/gradient_panel.h"
#include "settings/settings_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ModalRunner execRunner()
{
    return [](QDialog &dialog) { return dialog.exec(); };
}

SettingsDialog::SettingsDialog(const QString &objectName, const QString &caption,
                               QSize clientSize, QWidget *parent, Qt::WindowFlags extraFlags)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | extraFlags)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setAccessibleName(caption);
    resize(clientSize);
    auto *layout = new QVBoxLayout(this);
    // Zero margins let the panel's gradient fill the whole client area.
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new GradientPanel(this);
    layout->addWidget(m_panel);
}

QWidget *SettingsDialog::panel() const
{
    return m_panel;
}

QPushButton *SettingsDialog::makeButton(const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, m_panel);
    b->setObjectName(objectName);
    b->setAccessibleName(caption);
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in a
    // cell editor does not press it.
    b->setAutoDefault(false);
    return b;
}

QLabel *SettingsDialog::makeLabel(const QString &caption)
{
    auto *l = new QLabel(caption, m_panel);
    l->setAccessibleName(caption);
    return l;
}

void TableDialog::setContent(SettingsTable *table, const QList<QPushButton *> &buttons,
                             QPushButton *commitButton, const QString &hint)
{
    m_table = table;
    m_commitButton = commitButton;
    table->setObjectName(QStringLiteral("List"));
    table->setAccessibleName(windowTitle());
    auto *layout = new QVBoxLayout(panel());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(table, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    for (QPushButton *b : buttons) {
        // Room around the caption, and one width for the short ones.
        b->setMinimumWidth(qMax(80, b->sizeHint().width() + 16));
        bar->addWidget(b);
    }
    layout->addLayout(bar);
    if (!hint.isEmpty()) {
        QLabel *line = makeLabel(hint);
        line->setObjectName(QStringLiteral("StatusBar1"));
        layout->addWidget(line);
    }
}

void TableDialog::placeAtClientOrigin(QWidget *owner)
{
    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
}

void TableDialog::done(int result)
{
    // Taking the focus from the table, as a click on the button would, makes an open editor commit
    // its text.
    if (m_commitButton)
        m_commitButton->setFocus(Qt::OtherFocusReason);
    // Moving the focus commits only in an active window; this covers the rest.
    if (m_table)
        m_table->commitOpenEditor();
    QDialog::done(result);
}
