/*
 * Gives the whole application one look: a proxy style over Qt's Fusion, the console palette and
 * the console font. The palette and font functions build fresh values on each call, so panels can
 * also use them directly. applyConsoleLook installs all three at application level, so every
 * widget made after it picks them up.
 */
#include "look/console_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace look {

namespace {

// Fusion, with the console's own answers to a few style questions.
class ConsoleStyle : public QProxyStyle
{
public:
    ConsoleStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Answers only the password-character hint itself; every other hint falls through to Fusion.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Password fields echo "*", the character operators know.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QPalette consolePalette()
{
    const QColor text(0xE3, 0xE9, 0xF1);
    const QColor dimText(0x7A, 0x86, 0x98);
    // The role-only setColor calls below set that colour in every colour group at once.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B, 0x35, 0x45));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1E, 0x26, 0x32));
    p.setColor(QPalette::AlternateBase, QColor(0x25, 0x30, 0x40));
    p.setColor(QPalette::ToolTipBase, QColor(0xF2, 0xF5, 0xF9));
    p.setColor(QPalette::ToolTipText, QColor(0x1E, 0x26, 0x32));
    p.setColor(QPalette::PlaceholderText, QColor(0x83, 0x91, 0xA5));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x39, 0x47, 0x60));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF, 0x6B, 0x6B));
    p.setColor(QPalette::Light, QColor(0x55, 0x65, 0x7F));
    p.setColor(QPalette::Midlight, QColor(0x46, 0x55, 0x6C));
    p.setColor(QPalette::Mid, QColor(0x2C, 0x36, 0x46));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x21, 0x2B));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x14, 0x1A));
    // Selections use the same accent colour that the header exports to the panels.
    p.setColor(QPalette::Highlight, Accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x7D, 0xB7, 0xF0));
    p.setColor(QPalette::LinkVisited, QColor(0xA9, 0x9B, 0xE8));

    // The disabled overrides must come after the role-only calls, because those calls would
    // otherwise overwrite the disabled group again.
    p.setColor(QPalette::Disabled, QPalette::WindowText, dimText);
    p.setColor(QPalette::Disabled, QPalette::Text, dimText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dimText);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x23, 0x2B, 0x37));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0x31, 0x3C, 0x4F));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x4A, 0x55, 0x68));
    p.setColor(QPalette::Disabled, QPalette::Light, QColor(0x2B, 0x35, 0x45));
    return p;
}

QFont consoleFont(int pointSize)
{
    QFont f;
    // Qt tries these families in order and uses the first one installed. The last entry is a
    // general sans-serif that lacks Chinese glyphs.
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Source Han Sans SC"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(pointSize);
    return f;
}

// Style, palette and font are set as application-wide defaults, not on app, so widgets created
// later inherit them too.
void applyConsoleLook(QApplication &app)
{
    QApplication::setStyle(new ConsoleStyle);
    QApplication::setPalette(consolePalette());
    QApplication::setFont(consoleFont());
}

} // namespace look
