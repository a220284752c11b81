// PopupBoxType: which popup box a request asks for.
//
//   data.PopupBoxType = PopupBoxType::YesOrNo;   // two buttons
#pragma once

enum class PopupBoxType { Yes = 0, YesOrNo = 1 };
