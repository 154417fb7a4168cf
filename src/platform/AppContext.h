#pragma once

#include "AreaTransferencia.h"
#include "AvisoConexao.h"
#include "Clock.h"
#include "MailHandOff.h"
#include "MessageBoxes.h"
#include "ModalRunner.h"
#include "ProcessStarter.h"
#include "ProgramLocation.h"
#include "SiblingLink.h"
#include "UserRegistry.h"

#include <QProcessEnvironment>

namespace quiral {

// The platform seams; the real ones in the program, scripted ones in tests.
struct Platform {
    MessageBoxes& boxes;
    ModalRunner& modal;
    Clock& clock;
    AreaTransferencia& clipboard;
    ProcessStarter& processes;
    MailHandOff& mail;
    SiblingLink& siblings;
    AvisoConexao& conectando;
};

// The program-wide values and seams, built once by the entry sequence (or by a test)
// and handed to whatever needs them.
struct AppContext {
    Platform platform;
    ProgramLocation location;
    UserRegistry registry;
    QProcessEnvironment environment;
};

} // namespace quiral
