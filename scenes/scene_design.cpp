/*
 * Switches the grid in and out of scene design mode and opens the scene save dialog, changing the
 * model's mode flag, the grid's background picture and the roaming windows in a fixed order.
 * Entering lays out the grid before clearing the live store; cancelling clears the store before
 * changing the picture. Saving runs the dialog, reloads scenes through the callback and then
 * returns to the plain picture.
 */
#include "scenes/scene_design.h"

#include "config/app_error.h"
#include "config/runtime_model.h"
#include "i18n/edition.h"
#include "scenes/U4_fa_save.h"
#include "scenes/roaming_windows.h"
#include "wall/picture_grid.h"

#include <QCoreApplication>
#include <QImage>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SceneDesign)
};
} // namespace

SceneDesign::SceneDesign(QString appDir, ConfigDocument &doc, RuntimeModel &model,
                         tpictureGrid &grid, RoamingWindows &roaming, Prompter &prompter)
    : m_appDir(std::move(appDir)), m_doc(doc), m_model(model), m_grid(grid), m_roaming(roaming),
      m_prompter(prompter)
{
}

void SceneDesign::loadPicture(const QString &fileName)
{
    // The path depends on the edition; a picture that does not load throws before the grid's
    // picture changes.
    const QString path = i18n::editionFile(m_appDir, fileName);
    const QImage picture(path);
    if (picture.isNull())
        throw AppError(Tr::tr("无法载入图片 %1").arg(path));
    m_grid.setPicture(picture);
}

void SceneDesign::N1Click()
{
    m_model.sceneDesignMode = true;
    loadPicture(QStringLiteral("bk1.gif"));
    m_roaming.FormResize();
    m_roaming.N24Click();
}

void SceneDesign::N7Click()
{
    m_model.sceneDesignMode = false;
    m_roaming.N24Click();
    loadPicture(QStringLiteral("empty.gif"));
    m_roaming.FormResize();
}

void SceneDesign::N3Click(QWidget *parent)
{
    {
        // Throws before it shows when no scene number is left; freed when it
        // has closed.
        TF4_fa_save dialog(m_doc, m_model, m_prompter, parent);
        dialog.exec();
    }
    // The callback runs whether the dialog saved or was cancelled.
    if (m_scenesChanged)
        m_scenesChanged();
    loadPicture(QStringLiteral("empty.gif"));
    m_roaming.FormResize();
}
