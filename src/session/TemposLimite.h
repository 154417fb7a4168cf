#pragma once

namespace quiral {

// The settings-file key of the login timeout, in seconds.
inline constexpr const char* chaveTempoLimiteConexao = "TempoLimiteConexao";
// Seconds a login may take when neither the connection string nor the settings say.
inline constexpr int tempoLimiteConexaoPadrao = 15;
// Seconds a statement of the general connections and of the queue's connection may run.
inline constexpr int tempoLimiteComandoConexoes = 900;
// The queue's queries and the conclusion's: long enough that the client never gives one up.
inline constexpr int tempoLimiteComandoFila = 999999;

} // namespace quiral
