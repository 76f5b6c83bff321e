/*
 * Builds the fixed-size about box with one label. The document's about text replaces the label's
 * initial text when present, then the label shrinks to its text and is centred horizontally.
 */
#include "settings/U3_about.h"

#include "look/gradient_panel.h"
#include "settings/system_settings.h"

#include <QLabel>

Tf3_about::Tf3_about(const ConfigDocument &doc, QWidget *parent)
    : SettingsDialog(QStringLiteral("f3_about"), tr("关于"), QSize(ClientWidth, ClientHeight),
                     parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setFixedSize(ClientWidth, ClientHeight);
    m_label = makeLabel(QStringLiteral("RORirivozidaz V4.0"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(0, 44, 326, 24);
    // Without an about text the label keeps its initial text.
    if (const std::optional<QString> text = aboutText(doc)) {
        m_label->setText(*text);
        m_label->setAccessibleName(*text);
    }
    // The label takes the width of its text, then sits in the middle.
    m_label->adjustSize();
    m_label->move(centredLeft(ClientWidth, m_label->width()), m_label->y());
}
