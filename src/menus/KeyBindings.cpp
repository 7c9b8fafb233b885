/*
 * Lets a row of the key settings take a new key. Listen marks a row as waiting, Update polls for
 * the next key and hands it to Input, and Refresh redraws the labels from Input's current
 * bindings. The index in listening links the three; -1 means no row waits, and it has to change
 * before Refresh is called or the old prompt stays.
 */
#include "menus/KeyBindings.h"

#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

NF_REGISTER(KeyBindingRow)
NF_REGISTER(KeyBindings)

void KeyBindingRow::Describe(TypeBuilder<KeyBindingRow>& t) {
    t.Field("input", &KeyBindingRow::input)
        .Field("direction", &KeyBindingRow::direction)
        .Field("keyLabel", &KeyBindingRow::keyLabel);
}

void KeyBindings::Describe(TypeBuilder<KeyBindings>& t) {
    t.Field("rows", &KeyBindings::rows)
        .State("listening", &KeyBindings::listening)
        .Op("Listen", &KeyBindings::Listen)
        .Op("ResetKeys", &KeyBindings::ResetKeys)
        .Op("Refresh", &KeyBindings::Refresh);
}

void KeyBindings::OnEnable() { Refresh(); }

// Drops a wait left open, so a key pressed after the panel is shown again does not rebind that
// row.
void KeyBindings::OnDisable() { listening = -1; }

void KeyBindings::Listen(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    listening = row;
    Refresh();
}

void KeyBindings::ResetKeys() {
    Input::ResetBindings();
    listening = -1;
    Refresh();
}

void KeyBindings::Refresh() {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (Text* t = rows[i].keyLabel.get())
            t->SetText(i == listening ? "PRESS A KEY"
                                      : KeyCodeName(Input::BoundKey(rows[i].input, rows[i].direction)));
}

// The mouse's left button is what pressed the row, so it cannot be the key the row waits for.
void KeyBindings::Update() {
    if (listening < 0) return;
    KeyCode k = Input::KeyPressedThisFrame();
    if (k == KeyCode::None || k == KeyCode::Mouse0) return;
    if (k != KeyCode::Escape) Input::Rebind(rows[listening].input, rows[listening].direction, k);
    listening = -1;
    Refresh();
}
