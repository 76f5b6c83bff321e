#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class GradientPanel;
class QLabel;
class QPushButton;
class SettingsTable;

// Shows a dialog modally and returns its result. Dialogs that open others
// take one, so that tests can drive the inner dialog instead of waiting.
using ModalRunner = std::function<int(QDialog &)>;
// QDialog::exec().
ModalRunner execRunner();

// A settings dialog on the dialogs' gradient, of its designed client size.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    SettingsDialog(const QString &objectName, const QString &caption, QSize clientSize,
                   QWidget *parent, Qt::WindowFlags extraFlags = {});

    // The gradient panel that holds the dialog's widgets.
    QWidget *panel() const;

protected:
    QPushButton *makeButton(const QString &objectName, const QString &caption);
    QLabel *makeLabel(const QString &caption);

private:
    GradientPanel *m_panel;
};

// A settings dialog around one table, with a bar of buttons below it and
// an optional hint line. However it closes, an edit still open in the
// table is written first (the focus goes to `commitButton`, as an operator's
// click would).
class TableDialog : public SettingsDialog
{
    Q_OBJECT
public:
    using SettingsDialog::SettingsDialog;

    SettingsTable *table() const { return m_table; }

    void done(int result) override;

protected:
    void setContent(SettingsTable *table, const QList<QPushButton *> &buttons,
                    QPushButton *commitButton, const QString &hint = QString());
    // Places the dialog with its top-left corner at `owner`'s client origin.
    void placeAtClientOrigin(QWidget *owner);

private:
    SettingsTable *m_table = nullptr;
    QPushButton *m_commitButton = nullptr;
};
