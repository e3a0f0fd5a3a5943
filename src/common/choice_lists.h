#pragma once
// The choice boxes the screens share: fixed lists (the list position is the value), and
// lists of organisations, member bodies, point systems and scoreboard layouts (the item
// data is the value). The fillers take what they list; reading it stays with the callers.

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;

// Fixed lists: the box is cleared, the items added without item data, the first selected.
void SUB_SchoolComboSet(QComboBox* box);   // position = school code 0-4
void SUB_SexComboSet(QComboBox* box);      // position + 1 = sex code
void SUB_DistanceComboSet(QComboBox* box); // position + 1 = distance code; 300 m last
void SUB_StrokeComboSet(QComboBox* box);   // position + 1 = stroke code
void SUB_RoundComboSet(QComboBox* box);    // position + 1 = round code
void SUB_WeatherComboSet(QComboBox* box);  // the chosen text is the value

// One row of `団体`.
struct OrganisationRow {
    QVariant number; // 団体番号
    QVariant name;   // 団体名
};

// Adds (without clearing) "(なし)" with item data 0, then each organisation whose number is
// above 0, its name cut or padded to 6 bytes; the first item selected.
void fillOrganisationCombo(QComboBox* box, const std::vector<OrganisationRow>& rows);

// Adds (without clearing) "(なし)" and the names of member bodies 1 to 53 as nameOf gives
// them; no item data, the selection left as it was. The position is the member-body number.
void fillMemberBodyCombo(QComboBox* box, const std::function<QString(short)>& nameOf);

// Point systems 1 to 99 as "NN  name" (the name `FLDV` cut or padded to 20 bytes, empty for
// a system not defined) with item data n; the box enabled and white, nothing selected.
void fillPointSystemCombo(QComboBox* box, const std::map<int, QVariant>& namesByNumber);

// Scoreboard layouts offered by the DenkoPara1 setting: position i (from 1) offers its
// layout when its character is "0". A blank setting counts as ten "0".
std::vector<std::pair<QString, qint32>> offeredScoreboardLayouts(const QString& denkoPara1);
void fillScoreboardLayoutCombo(QComboBox* box, const QString& denkoPara1);

// The layouts as SWIM.INI (section Denko, key DenkoPara1, beside the program) offers them.
void SUB_DenkoTypeComboSet(QComboBox* box);

// Event-board layouts offered by the DenkoPara2 setting, positions 1 to 5 as above. Mode 4 is
// the ten-row board of one venue: its label is that venue's name followed by "10(漢半)".
std::vector<std::pair<QString, qint32>> offeredEventBoardLayouts(const QString& denkoPara2, const QString& venue);
// The event-board layouts as SWIM.INI (section Denko, keys DenkoPara2 and DenkoVenue) offers them.
void fillEventBoardLayoutCombo(QComboBox* box);
