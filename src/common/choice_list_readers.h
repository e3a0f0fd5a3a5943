#pragma once
// The choice fillers that read the open meet database (swgene::gDB). Each reports a
// database error under its own title, as readers do, and keeps the items added before it.

#include "common/class_lists.h"

#include <vector>

class QComboBox;

// The rows of `クラス` in class-number order; a database error is left to the caller.
std::vector<ClassRow> readClassRows();

// Classes 1 to 99 and their bands in swgene::gClassRange, by the meet's settings
// `クラス分け` and `選手エントリーチェック`; title "クラスコンボ作成".
void SUB_ClassComboJokenSet(QComboBox* box);

// The class boxes when the meet divides into classes (クラス有無取得), else empty and grey
// (the all-classes box empty and untouched); title "クラスコンボ作成".
void SUB_ClassComboSet(QComboBox* box);
void SUB_ClassComboAllSet(QComboBox* box);
void SUB_SougouClassComboSet(QComboBox* box);

// "(なし)" and the 53 member bodies' names, added to what the box holds.
void SUB_KameiComboSet(QComboBox* box);

// "(なし)" and the registered organisations of `団体`, added to what the box holds.
void 団体コンボ作成(QComboBox* box);

// Point systems 1 to 99 with the names of `SWPNT`.
void ポイント体系コンボ作成(QComboBox* box);
