#pragma once

#include "Engine.h"

namespace quiral::db::tsql {

struct Program;

// Runs one compiled batch: its variables, table variables and result sets live for this run only.
ResultSet interpret(Engine& engine, Program& program, const Params& params, const Engine::ResultSink& sink);

} // namespace quiral::db::tsql
