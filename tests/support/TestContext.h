#pragma once

#include "AreaTransferenciaTeste.h"
#include "ScriptedAvisoConexao.h"
#include "FakeClock.h"
#include "ScriptedMailHandOff.h"
#include "ScriptedMessageBoxes.h"
#include "ScriptedModalRunner.h"
#include "ScriptedProcessStarter.h"
#include "ScriptedSiblingLink.h"
#include "platform/AppContext.h"

#include <QStringList>
#include <QTemporaryDir>

namespace quiral::test {

// A fresh program context in its own temporary folder: the executable "lives" there, the
// settings file and local files go there, and every seam is scripted.
class TestContext {
public:
    explicit TestContext(const QString& executableName = "Quiral");

    AppContext& context() { return context_; }
    ScriptedMessageBoxes& boxes() { return boxes_; }
    ScriptedModalRunner& modal() { return modal_; }
    FakeClock& clock() { return clock_; }
    AreaTransferenciaTeste& clipboard() { return clipboard_; }
    ScriptedProcessStarter& processes() { return processes_; }
    ScriptedMailHandOff& mail() { return mail_; }
    ScriptedSiblingLink& siblings() { return siblings_; }
    ScriptedAvisoConexao& conectando() { return conectando_; }
    // The temporary folder's path; QTemporaryDir removes the folder when the context is destroyed.
    QString folder() const { return folder_.path(); }

    void writeSettings(const QStringList& lines) const;
    QStringList readSettings() const;

private:
    QTemporaryDir folder_;
    ScriptedMessageBoxes boxes_;
    ScriptedModalRunner modal_;
    FakeClock clock_;
    AreaTransferenciaTeste clipboard_;
    ScriptedProcessStarter processes_;
    ScriptedMailHandOff mail_;
    // Its destructor fails the test if a scripted start was never asked for.
    ScriptedSiblingLink siblings_;
    ScriptedAvisoConexao conectando_;
    AppContext context_;
};

} // namespace quiral::test
