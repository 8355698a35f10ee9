// Puts the shop, the gift box, the rating panel, the message box and the toasts into the scenes that
// carry them, and connects the lower layers' seams to them.
#pragma once

class Engine;
class Popup;

void registerPopupScreens(Engine& engine);
// The shop's popup; null while no shop is built.
Popup* shopPopup();
