// Replaced by the dialogs of this folder.
