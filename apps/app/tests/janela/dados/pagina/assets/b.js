window.b = "ç";
