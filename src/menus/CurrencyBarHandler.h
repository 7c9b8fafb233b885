#pragma once
// The currency labels of the top bar. The first one stays (it lives on the long-lived offers layer).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class CurrencyBarHandler : public Component {
public:
    static inline CurrencyBarHandler* instance = nullptr;
    Ref<Text> PlatinumText;
    Ref<Text> GoldText;

    void updateAmount();

    static void Describe(TypeBuilder<CurrencyBarHandler>& t);

protected:
    void Awake() override;
    void Start() override { updateAmount(); }
    void OnDestroy() override;
};
