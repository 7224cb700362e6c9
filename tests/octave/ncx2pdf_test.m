## kelvaro_ncx2pdf.mex beside its help file: the help file's own tests, the
## identifiers its help names, and the densities of the reference table
## (scripts/make_density_references.py) through the host.

%!test
%! [~, ~, extension] = fileparts (which ("kelvaro_ncx2pdf"));
%! assert (extension, ".mex");
%! assert (test ("kelvaro_ncx2pdf", "quiet", stdout));

%!test
%! text = get_help_text ("kelvaro_ncx2pdf");
%! identifiers = {"nargin", "nargout", "xType", "dfType", "deltaType", ...
%!                "sizeMismatch", "scaleOption", "notBuilt"};
%! for n = 1:numel (identifiers)
%!   assert (! isempty (strfind (text, ["kelvaro:" identifiers{n}])));
%! endfor

%!test
%! table = dlmread (getenv ("KELVARO_DENSITY_REFERENCES"), " ", 1, 0);
%! [x, df, delta, density, log_density] = num2cell (table, 1){:};
%! y = kelvaro_ncx2pdf (x, df, delta);
%! normal = density >= realmin;
%! assert (y(normal), density(normal), -1e-14);
%! assert (abs (y(! normal) - density(! normal)) <= 1e-14 * density(! normal) ...
%!         + 2^-1074);
%! log_y = kelvaro_ncx2pdf (x, df, delta, "log");
%! assert (abs (log_y - log_density) <= 1e-14 * max (1, abs (log_density)));
