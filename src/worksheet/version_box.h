#pragma once

namespace tabulo {

class MessageBox;

// The help menu's version entry: the program's name, version and makers in
// a message box.
void ShowVersion(MessageBox& messages);

}  // namespace tabulo
