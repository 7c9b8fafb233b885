/*
 * Fills the profile screen from the shared profile and game data, and writes the player's changes
 * back. Enabling it works out the rank from experience, opens the stats panel and draws the name,
 * title, rank ladder and avatar. Renaming and choosing an avatar each update the live profile,
 * redraw and then save. While the profileVisit flag is set they also drive the menu: a rename
 * leads on to the avatar step, and an avatar choice ends the visit.
 */
#include "menus/PlayerProfile.h"

#include <algorithm>

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/MenuManager.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"

NF_REGISTER(PlayerProfile)

void PlayerProfile::Describe(TypeBuilder<PlayerProfile>& t) {
    using P = PlayerProfile;
    t.Field("statsPanel", &P::statsPanel)
        .Field("playerName", &P::playerName)
        .Field("titleText", &P::titleText)
        .Field("titleImage", &P::titleImage)
        .Field("avatarPanel", &P::avatarPanel)
        .Field("playerAvatarSprites", &P::playerAvatarSprites)
        .Field("ranksPanel", &P::ranksPanel)
        .Field("rankButtons", &P::rankButtons)
        .Field("rankSprites", &P::rankSprites)
        .Field("rankNames", &P::rankNames)
        .Field("playerProfileSound", &P::playerProfileSound)
        .State("active2dObject", &P::active2dObject)
        .Op("PlayerNameChange", &P::PlayerNameChange)
        .Op("ChangeAvatar", &P::ChangeAvatar)
        .Op("ShowPanel", &P::ShowPanel)
        .Op("BackButton", &P::BackButton);
}

namespace {
SingltonClass* Holder() { return SingltonClass::Instance; }

// Decodes one UTF-8 sequence at `i`; a malformed one reads as U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length; 0 marks a stray continuation byte or an
    // invalid lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2, C3 & 1F leaves
    // 3, and (3 << 6) | 29 gives E9, which is é.
    char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

// Writes one or two bytes, which is enough up to 7FF; SanitiseName passes nothing above FF.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string PlayerProfile::SanitiseName(std::string_view typed) {
    std::string out;
    // Counts characters, not bytes: a name of 16 accented letters takes 32 bytes.
    std::size_t kept = 0;
    bool space = false;
    for (std::size_t i = 0; i < typed.size() && kept < kMaxNameLength;) {
        char32_t cp = NextCodePoint(typed, i);
        // Latin-1's printable range is what the font draws; '<' and '>' would read as label markup.
        const bool printable = (cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF);
        if (!printable || cp == '<' || cp == '>') continue;
        if (cp == ' ' || cp == 0xA0) {
            // A space is only remembered here and written before the next kept character. That
            // drops trailing spaces and joins runs, and the empty test drops leading ones.
            space = !out.empty();
            continue;
        }
        // A space needs room for itself and the character after it. With 15 kept it is left out
        // and the character takes the last place.
        if (space && kept + 1 < kMaxNameLength) {
            out += ' ';
            ++kept;
        }
        space = false;
        Append(out, cp);
        ++kept;
    }
    return out.empty() ? "Player" : out;
}

// 700 xp gives 700 / 320 = rank 2. Negative amounts give rank 0, and from 3200 up the result stays
// at 9.
int PlayerProfile::RankOf(int xp) { return xp < kXpPerRank * (kTopRank + 1) ? std::max(xp, 0) / kXpPerRank : kTopRank; }

void PlayerProfile::OnEnable() {
    SingltonClass* s = Holder();
    if (!s) return;
    ProfileData& p = s->profileData;
    // The rank is worked out afresh from experience, so the stored one never decides what is
    // shown. If rankNames is too short, the stored title stays.
    p.playerRank = RankOf(s->gameData.xp);
    if (static_cast<std::size_t>(p.playerRank) < rankNames.size())
        p.rankName = rankNames[static_cast<std::size_t>(p.playerRank)];
    ShowPanel(statsPanel.get());
    if (InputField* f = playerName.get()) f->SetTextWithoutNotify(p.playerName);
    if (Text* t = titleText.get()) t->SetText(p.rankName);
    if (Image* img = titleImage.get(); img && static_cast<std::size_t>(p.playerRank) < rankSprites.size())
        img->sprite = rankSprites[static_cast<std::size_t>(p.playerRank)];
    ShowRanks();
    ShowAvatar(p.playerAvatar);
}

void PlayerProfile::ShowRanks() {
    const int xp = Holder() ? Holder()->gameData.xp : 0;
    for (std::size_t i = 0; i < rankButtons.size(); ++i) {
        RankButton& b = rankButtons[i];
        // With 480 xp, rank 1 needs 320 and its bar is full, while rank 2 needs 640 and stands at
        // 0.75. Rank 0 needs nothing, so its bar is set full without dividing by zero.
        const int need = static_cast<int>(i) * kXpPerRank;
        if (Image* img = b.rankImage.get(); img && i < rankSprites.size()) img->sprite = rankSprites[i];
        if (Text* t = b.rankName.get(); t && i < rankNames.size()) t->SetText(rankNames[i]);
        if (Text* t = b.requiredTarget.get()) t->SetText("Required " + std::to_string(need) + " Xp");
        if (Image* fill = b.fillbar.get())
            fill->fillAmount = i == 0 ? 1.f : std::clamp(static_cast<float>(xp) / static_cast<float>(need), 0.f, 1.f);
    }
}

// An index that matches no entry hides every avatar.
void PlayerProfile::ShowAvatar(int i) {
    for (std::size_t k = 0; k < playerAvatarSprites.size(); ++k)
        if (playerAvatarSprites[k]) playerAvatarSprites[k]->SetActive(static_cast<int>(k) == i);
}

// The name is saved at once: a rename that waited for some later save would be lost on a quit.
void PlayerProfile::PlayerNameChange() {
    SingltonClass* s = Holder();
    InputField* f = playerName.get();
    if (!s || !f) return;
    ProfileData& p = s->profileData;
    p.playerName = SanitiseName(f->text);
    // The field gets the cleaned name back, so the player sees what was stored.
    f->SetTextWithoutNotify(p.playerName);
    SaveLoadManager::SaveProfileData(p);
    if (MenuManager* menu = MenuManager::instance; menu && p.profileVisit) menu->AvatarPanelButtonClick();
}

void PlayerProfile::ChangeAvatar(int i) {
    SingltonClass* s = Holder();
    // With no avatar objects listed, any index from 0 up is accepted and stored.
    if (!s || i < 0 || (!playerAvatarSprites.empty() && static_cast<std::size_t>(i) >= playerAvatarSprites.size())) return;
    ProfileData& p = s->profileData;
    p.playerAvatar = i;
    ShowAvatar(i);
    if (AudioSource* a = playerProfileSound.get()) a->Play();
    MenuManager* menu = MenuManager::instance;
    if (p.profileVisit && menu) {
        if (menu->avatarSetClick) menu->avatarSetClick->SetActive(false);
        if (menu->playerProfileBackClick) menu->playerProfileBackClick->SetActive(true);
        // Cleared before the save below, so the written profile no longer carries the visit.
        p.profileVisit = false;
    }
    SaveLoadManager::SaveProfileData(p);
}

void PlayerProfile::ShowPanel(SceneObject* panel) {
    // Hiding comes before showing, so asking for the panel already open leaves it open. A null
    // panel just closes the current one.
    if (SceneObject* shown = active2dObject.get()) shown->SetActive(false);
    if (panel) panel->SetActive(true);
    active2dObject = panel;
}

void PlayerProfile::BackButton() {
    gameObject().SetActive(false);
    // The menu's profile card shows the new name and avatar as the menu comes back.
    if (MenuManager* menu = MenuManager::instance) menu->MenuActive();
}
