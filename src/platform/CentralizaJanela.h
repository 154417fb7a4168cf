#pragma once

class QWidget;

namespace quiral {

// The window that a new window without a parent belongs to: the active top-level window, else
// the program's main window (without a window manager none is active once a dialog closes).
QWidget* janelaAtiva();

// Lays the window out and places it centred on the window it belongs to: its parent's window,
// else the active one, else the screen. Qt's own placement guesses a window manager's frame and,
// where there is none, lands the window 40 pixels too high and 10 too far left.
void centralizaJanela(QWidget& janela);

} // namespace quiral
