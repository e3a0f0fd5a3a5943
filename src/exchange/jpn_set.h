#pragma once
// JPNSet: the federation meet information. Loaded from the meet (F1) or from the last
// Games.Dat (F2), completed by the operator and registered into Games.Dat (F5); F6 opens the
// federation result output once registered in this visit.

#include "exchange/jpn_games_dat.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace exchange {

class JPNSet : public ui::Screen {
    Q_OBJECT
public:
    explicit JPNSet(QWidget* parent = nullptr);

    void Command1_Click();  // ｼｽﾃﾑﾃﾞｰﾀ読込(F1)
    void Command2_Click();  // 前回設定データ読込(F2)
    void Command5_Click();  // 登録(F5)
    void Command6_Click();  // 競技ﾃﾞｰﾀ出力(F6)
    void Command7_Click();  // 大会ｺｰﾄﾞｾｯﾄ
    void Command10_Click(); // 終了(F10)
    bool registered() const { return registered_; }

    QLabel* Label1;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6;
    QTableWidget* vaSpread1; // pool conditions
    QTableWidget* vaSpread2; // classes
    QLabel* Label2;
    QPushButton *Command1, *Command2, *Command5, *Command6, *Command7, *Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SUB_JpnComboSet();
    void SUB_JpnSetClear(bool keepCode);
    void decomposeCode();
    bool registrationChecked();
    TGamesRecord screenRecord() const;
    void showRecord(const TGamesRecord& r, bool timingSystemToo);
    void setClassRows(const std::vector<std::pair<int, QString>>& rows);
    QString gamesDatPath() const;

    bool registered_ = false;
};

} // namespace exchange
