#pragma once
// The desktop keys of the settings: each row names an input (a button, or one direction of a key
// axis) and shows its key; pressing the row waits for the next key, which takes its place. Escape
// gives up the wait. The keys are kept in the preference store by Input.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

struct KeyBindingRow {
    std::string input;  // "Jump", "Vertical", ...
    int direction = 0;  // 0 a button; +1 or -1 a key axis's positive or negative key
    Ref<Text> keyLabel;
    static void Describe(TypeBuilder<KeyBindingRow>& t);
};

class KeyBindings : public Component {
public:
    std::vector<KeyBindingRow> rows;
    int listening = -1;  // the row waiting for a key

    void Listen(int row);
    void ResetKeys();
    void Refresh();

    static void Describe(TypeBuilder<KeyBindings>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
