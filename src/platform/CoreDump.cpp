#include "CoreDump.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace quiral {

bool desligaCoreDump() {
    bool desligado = true;
#ifdef Q_OS_UNIX
    const rlimit nenhum{0, 0};
    desligado = setrlimit(RLIMIT_CORE, &nenhum) == 0;
#endif
#ifdef Q_OS_LINUX
    // Also keeps debuggers of the same user and /proc readers away from the process's memory.
    desligado = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && desligado;
#endif
    return desligado;
}

} // namespace quiral
