// Keeps a library buildable while a folder has no sources yet.
