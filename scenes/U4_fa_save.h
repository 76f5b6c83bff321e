#pragma once

#include <QDialog>

class ConfigDocument;
class Prompter;
class QLineEdit;
class QPushButton;
struct RuntimeModel;

// "场景保存": the live store's windows as a new scene under the next scene
// name, with the description typed here. A successful save ends scene
// design mode and closes the dialog.
class TF4_fa_save : public QDialog
{
    Q_OBJECT
public:
    // Works out the scene name; throws AppError when there is none left.
    TF4_fa_save(ConfigDocument &doc, RuntimeModel &model, Prompter &prompter,
                QWidget *parent = nullptr);

    QString sceneName() const { return m_sceneName; }
    QLineEdit *faedt = nullptr;
    QLineEdit *namedt = nullptr;
    QPushButton *RzButton1 = nullptr; // "保存"
    QPushButton *RzButton2 = nullptr; // "取消"

public slots:
    void RzButton1Click();

private:
    ConfigDocument &m_doc;
    RuntimeModel &m_model;
    Prompter &m_prompter;
    QString m_sceneName;
};
