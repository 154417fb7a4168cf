#pragma once

#include "startup/ConexaoNomeada.h"

namespace quiral {

struct AppContext;

// The request data module: the queue's connection and statements.
class TDmPesquisasNew {
public:
    // Without a factory the connection opens what its configuration names (FabricaConexoes).
    explicit TDmPesquisasNew(AppContext& contexto, FabricaConexao fabrica = {});
    TDmPesquisasNew(const TDmPesquisasNew&) = delete;
    TDmPesquisasNew& operator=(const TDmPesquisasNew&) = delete;

    ConexaoNomeada& AdoDb() { return AdoDb_; }

private:
    AppContext& contexto_;
    FabricaConexao fabrica_;
    ConexaoNomeada AdoDb_;
};

} // namespace quiral
