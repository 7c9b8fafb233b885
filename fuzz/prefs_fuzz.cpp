// The preference store: the input is the preferences file; a few keys are read back in each kind.
#include "FuzzScratch.h"
#include "platform/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& scratch = FuzzScratch::Get();
    scratch.Empty(scratch.data);  // a damaged file is set aside; the copies would pile up
    scratch.Write(Prefs::FilePath(), data, size);
    Prefs::Load();
    for (const char* key : {"PCMode", "LoadScene", "FireButtonx", "FireButtonScale"}) {
        Prefs::GetInt(key);
        Prefs::GetFloat(key);
        Prefs::GetString(key);
    }
    return 0;
}
