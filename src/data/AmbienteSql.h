#pragma once

#include "platform/AreaTransferencia.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramLocation.h"

namespace quiral {

class SaidaTrace;

// What the statement routines need around them: boxes, the program's folder for logs, the clock,
// the clipboard, and where the SQL trace goes.
class AmbienteSql {
public:
    AmbienteSql(MessageBoxes& caixas, ProgramLocation local, Clock& relogio, AreaTransferencia& area);
    AmbienteSql(const AmbienteSql&) = delete;
    AmbienteSql& operator=(const AmbienteSql&) = delete;

    MessageBoxes& caixas() const { return caixas_; }
    const ProgramLocation& local() const { return local_; }
    Clock& relogio() const { return relogio_; }
    AreaTransferencia& areaTransferencia() const { return area_; }

    // Tracing is on while there is somewhere to write to. The sink stays its owner's, who takes
    // it back (nullptr) before destroying it.
    void defineSaidaTrace(SaidaTrace* saida) { saida_ = saida; }
    SaidaTrace* saidaTrace() const { return saida_; }
    bool traceSql() const { return saida_ != nullptr; }

private:
    MessageBoxes& caixas_;
    ProgramLocation local_;
    Clock& relogio_;
    AreaTransferencia& area_;
    SaidaTrace* saida_ = nullptr;
};

} // namespace quiral
