#pragma once

#include "dialogs/RecursosJanelaItem.h"

namespace quiral {

class JanelasPesquisa;

// Each item kind whose window exists registers it here, so the queue can open its items.
void registraJanelasItens(JanelasPesquisa& janelas, const RecursosJanelaItem& recursos);

} // namespace quiral
