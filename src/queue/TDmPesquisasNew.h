#pragma once

namespace quiral {

struct AppContext;

// The request data module: the queue's connection and statements.
class TDmPesquisasNew {
public:
    explicit TDmPesquisasNew(AppContext& contexto) : contexto_(contexto) {}

private:
    [[maybe_unused]] AppContext& contexto_;
};

} // namespace quiral
