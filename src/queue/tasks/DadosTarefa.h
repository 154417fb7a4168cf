#pragma once

namespace quiral {

// What each row of the task list stands for.
struct TDadosTarefa {
    int cdTarefa = 0;
    int cdPesq = 0;
    // The person, owner or vehicle shown in the row.
    int cdAlvo = 0;
    int TpPesq = 0;
    int cdSolPesq = 0;
};

} // namespace quiral
